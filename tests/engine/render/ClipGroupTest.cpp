#include "RenderFixture.h"

#include "engine/render/ClipGroup.h"

using namespace engine;
using render_testing::kGreen;
using render_testing::kRed;
using render_testing::RenderTest;

namespace {

class ClipGroupTest : public RenderTest {
protected:
    // A folder that clips its children to the rows 0 <= y < 1 of its own units.
    ClipGroup& Folder() {
        auto& group = engine->world().CreateObject("folder").AddComponent<ClipGroup>();
        group.bottom = 0;
        group.top = 1;
        return group;
    }
    // A tall sprite (two units high) under `parent`, centred at its origin.
    SpriteRenderer& TallChild(GameObject& parent, Color colour) {
        auto& sprite = MakeSprite("child", {}, colour, {1, 2});
        sprite.transform().SetParent(&parent.transform(), false);
        return sprite;
    }
};

TEST_F(ClipGroupTest, SpritesBelowTheGroupShowOnlyInsideItsRectangle) {
    ClipGroup& folder = Folder();
    TallChild(folder.gameObject(), {1, 0, 0, 1});
    // A grandchild is clipped too; a sprite outside the group is not.
    auto& inner = engine->world().CreateObject("inner", &folder.transform());
    inner.transform().SetLocalPosition({2, 0, 0});
    TallChild(inner, {1, 0, 0, 1});
    MakeSprite("free", {-2, 0, 0}, {0, 1, 0, 1}, {1, 2});

    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, 0.5f}), kRed);
    EXPECT_EQ(At(frame, {0, -0.5f}), kBackground);
    EXPECT_EQ(At(frame, {2, 0.5f}), kRed);
    EXPECT_EQ(At(frame, {2, -0.5f}), kBackground);
    EXPECT_EQ(At(frame, {-2, 0.5f}), kGreen);
    EXPECT_EQ(At(frame, {-2, -0.5f}), kGreen);
}

TEST_F(ClipGroupTest, TheRectangleFollowsTheGroupsPlaceAndScale) {
    ClipGroup& folder = Folder();
    TallChild(folder.gameObject(), {1, 0, 0, 1});
    // Twice as large and two units down: the child covers -4..0, the rows 0..1 of the folder are
    // world -2..0.
    folder.transform().SetLocalPosition({0, -2, 0});
    folder.transform().SetLocalScale({2, 2, 1});
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, -0.5f}), kRed);
    EXPECT_EQ(At(frame, {0, -1.8f}), kRed);
    EXPECT_EQ(At(frame, {0, -2.5f}), kBackground);
    EXPECT_EQ(At(frame, {0, -3.5f}), kBackground);
}

TEST_F(ClipGroupTest, ADisabledGroupClipsNothingAndClipsDoNotLeakIntoLaterSprites) {
    ClipGroup& folder = Folder();
    TallChild(folder.gameObject(), {1, 0, 0, 1});
    // Drawn after the clipped child: must not inherit its clip.
    auto& later = MakeSprite("later", {2, 0, 0}, {0, 1, 0, 1}, {1, 2});
    later.sortingOrder = 10;
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0, -0.5f}), kBackground);
    EXPECT_EQ(At(frame, {2, -0.5f}), kGreen);
    // And the overlays (the UI) after the world draw unclipped.
    graphics().AddOverlay(0, [](Renderer& r) { r.FillRect({0, 1800, 1080, 120}, {1, 1, 1, 1}); });
    frame = Frame();
    EXPECT_EQ(frame.At(kWidth / 2, kHeight - 4), (Image::Pixel{255, 255, 255, 255}));

    folder.SetEnabled(false);
    frame = Frame();
    EXPECT_EQ(At(frame, {0, -0.5f}), kRed);
}

} // namespace
