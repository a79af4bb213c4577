/*
 * Tests the Wall level extension: which links between slots it cuts, that chips do not fall
 * through it, which edges do not count as walls, and how many pieces it shows. Walled turns a list
 * of marked cells into per-slot flags of the extension in the level design, and Linked reads the
 * neighbours a slot ended up with. Each slot keeps its own table of neighbours, so a cut is
 * checked from both of its sides.
 */
#include "ObstacleTestKit.h"

#include "core/contents/Wall.h"
#include "core/level/ILevelExtension.h"

#include "engine/render/Graphics.h"

#include <filesystem>

namespace obstacles_test {
namespace {

// "v" at a cell walls off its left edge, "h" its bottom edge.
struct WallMark {
    int2 at;
    const char* key;
};

TestWorld::Options Walled(std::vector<WallMark> marks, TestWorld::Options o = {}) {
    o.design = [marks](LevelDesign& d) {
        LevelExtensionInfo info(Content::GetPrefab<ILevelExtension>("Wall"));
        for (const WallMark& m : marks) {
            // Marks on the same cell share one entry, so a cell can have both "v" and "h". The
            // pointer is looked up again for each mark, so none is kept across a push_back that
            // could move the entries.
            SlotExtension* at = info.GetSlotExtension(m.at);
            if (!at) {
                info.slotParameters.push_back(SlotExtension{m.at, {}});
                at = &info.slotParameters.back();
            }
            at->Item(m.key).Bool(true);
        }
        d.extensions.push_back(std::move(info));
    };
    return o;
}

bool Linked(int2 a, Side side) {
    engine::Ref<Slot> s = Slot::HasSlot(a);
    // False for a missing slot, a side with no entry and an entry that is empty. A false result
    // therefore shows a cut link only where both cells exist. The count comes first because at()
    // throws on an absent key.
    return s && s->nearSlot.count(side) && s->nearSlot.at(side);
}

TEST_F(ObstacleTest, AVerticalWallCutsTheLinkBothWaysAndNoOther) {
    // The left edge of (3, 2) lies between (2, 2) and (3, 2) in the top row, so just that pair
    // loses its link.
    Build({"RGBYR", "GBYRG", "BYRGB"}, {}, Walled({{{3, 2}, "v"}}));
    EXPECT_FALSE(Linked({2, 2}, Side::Right));
    EXPECT_FALSE(Linked({3, 2}, Side::Left));
    EXPECT_TRUE(Linked({2, 1}, Side::Right)) << "the row below keeps its link";
    EXPECT_TRUE(Linked({3, 2}, Side::Right));
    EXPECT_TRUE(Linked({3, 2}, Side::Bottom));
    auto walls = ILiveContent::GetAll<Wall>();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls.front()->vertical, (std::vector<int2>{{3, 2}}));
    EXPECT_TRUE(walls.front()->horizontal.empty());
}

TEST_F(ObstacleTest, NoChipFallsThroughAHorizontalWall) {
    // The wall runs along the bottom edge of (0, 1): the red chip over it stays; the green one falls.
    Build({"RG", "__"}, {}, Walled({{{0, 1}, "h"}}));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"R_", "_G"}));
    EXPECT_FALSE(Linked({0, 1}, Side::Bottom));
    // The bottom edge of (0, 1) is the top edge of (0, 0), so the lower slot has lost its link as
    // well.
    EXPECT_FALSE(Linked({0, 0}, Side::Top));
    auto walls = ILiveContent::GetAll<Wall>();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls.front()->horizontal, (std::vector<int2>{{0, 1}}));
}

TEST_F(ObstacleTest, AWallAtTheBoardsEdgeOrOnASlantIsNoWall) {
    // "v" on the leftmost column has no neighbour to cut off.
    Build({"RG", "BY"}, {}, Walled({{{0, 0}, "v"}, {{0, 1}, "v"}}));
    // IsWall takes the designed slots by position. The table holds pointers into the session's
    // design, so it must not outlive that design.
    std::map<int2, const SlotSettings*, Int2Order> slots;
    for (const SlotSettings& s : world->session().design->slots)
        slots.emplace(s.position, &s);
    const LevelExtensionInfo& info = world->session().design->extensions.front();
    EXPECT_FALSE(Wall::IsWall({0, 0}, Side::Left, slots, info));
    // (0, 0) does lie diagonally below (1, 1), yet a slanting side is not a wall, and the link
    // between the two is still there below.
    EXPECT_FALSE(Wall::IsWall({1, 1}, Side::BottomLeft, slots, info));
    // It is the left edge of (0, 0), not the edge between (0, 0) and (1, 0).
    EXPECT_FALSE(Wall::IsWall({0, 0}, Side::Right, slots, info));
    EXPECT_TRUE(Linked({0, 0}, Side::Right));
    EXPECT_TRUE(Linked({0, 0}, Side::Top));
    EXPECT_TRUE(Linked({1, 1}, Side::BottomLeft));
}

TEST_F(ObstacleTest, WallsShowBetweenTheirSlots) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{540, 960};
    Build({"RGBY", "GBYR", "BYRG"}, {},
          Walled({{{2, 0}, "v"}, {{2, 1}, "v"}, {{1, 2}, "h"}, {{2, 2}, "h"}}, o));
    world->Frames(10);
    EXPECT_TRUE(SaveShot("walls.png"));
    auto walls = ILiveContent::GetAll<Wall>();
    ASSERT_EQ(walls.size(), 1u);
    // Four marks give four pieces, although (2, 0) and (2, 1) form one straight line, as do (1, 2)
    // and (2, 2).
    EXPECT_EQ(walls.front()->transform().childCount(), 4u);
}

} // namespace
} // namespace obstacles_test
