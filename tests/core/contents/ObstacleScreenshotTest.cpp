#include "ObstacleTestKit.h"

#include "core/base/Project.h"
#include "core/contents/DynamiteReaction.h"
#include "core/contents/IngredientReaction.h"
#include "core/contents/LavaChip.h"
#include "core/contents/LavaChipReaction.h"
#include "core/contents/LockBlock.h"
#include "core/contents/Sandwich.h"
#include "core/session/LevelRule.h"

#include "engine/render/Graphics.h"

#include <filesystem>

namespace obstacles_test {
namespace {

// Every obstacle on one board, before and after a round of hits: glass of 1 to 3 layers and dirt
// of 1 to 3 under the top row, ice and crates of 3, 2 and 1 layers, a stone, two steel blocks. The
// pictures stay at build-dir/test-data/obstacles/ for review.
class ObstacleScreenshotTest : public ObstacleTest {
protected:
    engine::Image::Pixel At(const engine::Image& image, int x, int y) {
        auto& graphics = world->engine().Service<engine::Graphics>();
        const engine::Vec2 design = graphics.view().WorldToDesign(world->At(x, y).transform().position());
        const float sx = static_cast<float>(image.width) / engine::ScreenMapping::kDesignWidth;
        const float sy = static_cast<float>(image.height) / engine::ScreenMapping::kDesignHeight;
        return image.At(static_cast<int>(design.x * sx), static_cast<int>(design.y * sy));
    }
};

TEST_F(ObstacleScreenshotTest, EachObstacleShowsOnTheBoardAndWhenHit) {
    Layers under = {{{0, 3}, {"Glass", 1}}, {{1, 3}, {"Glass", 2}}, {{2, 3}, {"Glass", 3}},
                    {{3, 3}, {"Dirt", 1}},  {{4, 3}, {"Dirt", 2}},  {{5, 3}, {"Dirt", 3}}};
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{540, 960};
    o.design = [](LevelDesign& d) {
        for (SlotSettings& s : d.slots)
            if (SlotContent* crate = s.GetSlotContent("Sandwich"))
                crate->Item("layer").Int(s.position.x == 2 ? 3 : s.position.x == 3 ? 2 : 1);
    };
    Build({"RGBYRG", "IIWWWT", "UBRGYU", "GYBRGB"}, under, o);
    world->Frames(30);
    auto& graphics = world->engine().Service<engine::Graphics>();
    const engine::Image before = *graphics.Capture();
    EXPECT_TRUE(SaveShot("obstacles.png"));

    // The steel block is dark grey; the ice is pale over its green chip.
    const auto steel = At(before, 0, 1);
    EXPECT_LT(steel.r, 110);
    EXPECT_LT(std::abs(int(steel.r) - int(steel.b)), 40);
    const auto ice = At(before, 0, 2);
    const auto plain = At(before, 3, 1);
    EXPECT_GT(int(ice.b), int(plain.b) + 60) << "ice is drawn over the green chip";

    // A hit on each obstacle cell of the middle rows, and the top row matched on clean ground to
    // its right.
    for (int x = 0; x < 6; ++x)
        world->At(x, 2).HitAndScore();
    Match({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}});
    ASSERT_TRUE(Finish());
    world->Frames(30);
    const engine::Image after = *graphics.Capture();
    EXPECT_TRUE(SaveShot("obstacles-hit.png"));
    const auto freed = At(after, 0, 2);
    EXPECT_NE(freed.r, ice.r) << "the ice is gone";
    auto* crate = dynamic_cast<Sandwich*>(world->At(2, 2).block.get());
    ASSERT_NE(crate, nullptr);
    // One layer from the hit, one from the match beside it.
    EXPECT_EQ(crate->shownLayers(), 1);
    EXPECT_EQ(world->At(3, 2).block.get(), nullptr);
}

// The chips with rules of their own: dynamite of 12 and of 3 (the red ring), lava, an ingredient
// above its exit; then each hit once, and the reactions that move them, each before and after.
TEST_F(ObstacleScreenshotTest, TheSpecialChipsShowOnTheBoardAndWhenHitAndReact) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{540, 960};
    o.design = Counts({{{0, 3}, 12}, {{1, 3}, 3}, {{4, 1}, 1}});
    Build({"DDLRG", "GBNYR", "RYLNB", "BGYDR"},
          {{{3, 1}, {"IngredientHolder", 1}}, {{2, 0}, {"IngredientHolder", 1}}}, o);
    world->Frames(30);
    auto& graphics = world->engine().Service<engine::Graphics>();
    const engine::Image before = *graphics.Capture();
    EXPECT_TRUE(SaveShot("special-chips.png"));
    // The ring of the dynamite at 3 is red; the one at 12 shows none.
    const auto warned = At(before, 1, 3);
    EXPECT_GT(int(warned.r), int(warned.g) + 40);

    for (int x : {0, 1, 2})
        world->At(x, 3).HitAndScore();
    world->At(2, 2).HitAndScore(); // an ingredient off its exit stays
    ASSERT_TRUE(Finish());
    world->Frames(30);
    EXPECT_TRUE(SaveShot("special-chips-hit.png"));

    // Before and after each reaction.
    LavaChip::crushed = false;
    for (const auto& [name, reaction] : std::vector<std::pair<std::string, std::shared_ptr<Reaction>>>{
             {"lava", std::make_shared<LavaChipReaction>()},
             {"ingredient", std::make_shared<IngredientReaction>()},
             {"dynamite", std::make_shared<DynamiteReaction>()}}) {
        EXPECT_TRUE(SaveShot("reaction-" + name + "-before.png"));
        React(reaction);
        world->Frames(30);
        EXPECT_TRUE(SaveShot("reaction-" + name + "-after.png"));
    }
}

// The big ones and the lock: a shell over 2 x 2, a gummy bear over 2 x 3 under dirt, a red lock of
// 4 over its chip and a pearl; then the shell hit twice (two pearls), the dirt matched away with the
// bear, and a path of two plain chips through the lock.
TEST_F(ObstacleScreenshotTest, TheBigObstaclesAndTheLockShowAndAnswerTheirHits) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{540, 960};
    o.design = WithBig("Shell", SlotContent::Type::Block, {0, 0},
                       WithBig("GummyBear", SlotContent::Type::Modifier, {3, 0}, [](LevelDesign& d) {
                           for (SlotSettings& s : d.slots)
                               if (SlotContent* k = s.GetSlotContent("LockBlock")) k->Item("layer").Int(4);
                       }));
    Build({"RGQBYK", "YBRGBY", "__YRGB", "__BYRG"},
          {{{3, 1}, {"Dirt", 1}}, {{4, 2}, {"Dirt", 2}}, {{3, 2}, {"Dirt", 1}}}, o);
    world->Frames(30);
    EXPECT_TRUE(SaveShot("big-obstacles.png"));

    world->At(0, 0).HitAndScore();
    world->At(1, 1).HitAndScore();
    Match({{2, 2}, {3, 2}, {4, 2}});
    auto* lock = dynamic_cast<LockBlock*>(world->At(5, 3).block.get());
    ASSERT_NE(lock, nullptr);
    lock->OnPress();
    std::vector<engine::Ref<Slot>> path{world->At(4, 3).Self<Slot>(), world->At(3, 3).Self<Slot>(),
                                        world->At(5, 3).Self<Slot>()};
    world->session().rule->slot_stack = path;
    Project::onStackCountChanged.Invoke();
    Project::onReleaseStack.Invoke(path);
    world->At(5, 3).HitAndScore();
    world->Frames(90);
    ASSERT_TRUE(Finish());
    world->Frames(30);
    EXPECT_TRUE(SaveShot("big-obstacles-hit.png"));
    EXPECT_EQ(lock->layer(), 2);
    EXPECT_EQ(lock->counter.shown(), 2);
}

} // namespace
} // namespace obstacles_test
