/*
 * Places colliders in a world and asks which of them contain a point, either through the
 * engine-wide query or on one collider directly. The answers depend on shape, transform, sprite
 * sorting and enabled state. No frame is stepped: each query must see the values just set on the
 * components.
 */
#include "engine/input/Physics2D.h"
#include "engine/Engine.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{3, TESSAL_RESOURCE_DIR, {}}};

    // The size matters for boxes and the radius for circles, so callers leave the other one empty
    // or at its default.
    Collider2D& Make(const std::string& name, Vec3 at, ColliderShape shape, Vec2 size, float radius = 0.5f) {
        auto& o = engine.world().CreateObject(name);
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<Collider2D>();
        c.shape = shape;
        c.size = size;
        c.radius = radius;
        return c;
    }
    // An empty string stands for no hit, so a miss can be compared like any other expected name.
    std::string NameAt(Vec2 p) {
        Collider2D* hit = Physics2D::OverlapPoint(engine, p);
        return hit ? hit->gameObject().name() : "";
    }
};

} // namespace

TEST_F(Physics2DTest, FindsTheTopmostColliderAndNothingOutside) {
    // Layers are listed back to front: "Chips" lies in front of "Default", whatever the sorting
    // order inside each.
    engine.Service<Graphics>().sortingLayers().Set({"Default", "Chips"});
    Make("slot", {0, 0, 0}, ColliderShape::Box, {0.7f, 0.7f});
    auto& chip = Make("chip", {0.2f, 0, 0}, ColliderShape::Circle, {}, 0.3f);
    chip.gameObject().AddComponent<SpriteRenderer>("chip").sortingLayer = "Chips";
    auto& under = Make("under", {0.2f, 0, 0}, ColliderShape::Circle, {}, 0.3f);
    under.gameObject().AddComponent<SpriteRenderer>("chip").sortingOrder = 50; // lower layer, any order
    Make("near", {3, 0, -1}, ColliderShape::Box, {1, 1});
    Make("far", {3, 0, 1}, ColliderShape::Box, {1, 1});

    struct Case {
        Vec2 point;
        const char* expected;
    } cases[] = {
        {{0.2f, 0}, "chip"},     // chip, under and slot contain it: the front layer wins
        {{-0.3f, 0.3f}, "slot"}, // inside the box corner, outside the circles
        {{0.45f, 0.1f}, "chip"}, // inside the circle, past the box's right edge
        {{0.36f, 0.34f}, ""},    // past the box, outside the circle (distance 0.37)
        {{3, 0}, "near"},        // no sprites: the nearer z
        {{10, 10}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameAt(c.point), c.expected) << c.point.x << "," << c.point.y;

    // The full list runs front to back. "under" beats "slot", which has no sprite and the same z,
    // thanks to its order of 50 in the default layer.
    auto all = Physics2D::OverlapPointAll(engine, {0.2f, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->gameObject().name(), "under");
    EXPECT_EQ(all[2]->gameObject().name(), "slot");
}

TEST_F(Physics2DTest, ShapesTurnAndScaleWithTheirObject) {
    auto& bar = Make("bar", {1, 1, 0}, ColliderShape::Box, {2, 0.5f});
    // The offset moves the box centre to x = 1.5, so with a half width of 1 it spans 0.5 to 2.5.
    // Without it the span would be 0 to 2 and both checks below would flip.
    bar.offset = {0.5f, 0};
    EXPECT_TRUE(bar.OverlapPoint({2.4f, 1}));
    EXPECT_FALSE(bar.OverlapPoint({0.4f, 1}));
    // The quarter turn carries the offset along: the box now spans y 0.5 to 2.5 and x 0.75 to
    // 1.25.
    bar.transform().SetLocalRotation(90);
    EXPECT_TRUE(bar.OverlapPoint({1, 2.4f}));
    EXPECT_FALSE(bar.OverlapPoint({2.4f, 1}));
    // Half the height grows from 0.25 to 1, widening the world x span to 0 to 2, so x = 0.1 is now
    // inside.
    bar.transform().SetLocalScale({1, 4, 1}); // local y is world -x after the turn
    EXPECT_TRUE(bar.OverlapPoint({0.1f, 1.5f}));
}

TEST_F(Physics2DTest, DisabledAndInactiveCollidersAreIgnored) {
    auto& a = Make("a", {}, ColliderShape::Box, {1, 1});
    EXPECT_EQ(NameAt({0, 0}), "a");
    a.enabled = false;
    EXPECT_EQ(NameAt({0, 0}), "");
    // Enabled again so that the last check can fail only through the inactive object.
    a.enabled = true;
    a.gameObject().SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "");
}
