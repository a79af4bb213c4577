/*
 * Checks Teleport gates: how they carry chips to a target slot and at what pace, where their two
 * ends are shown, and what becomes of one whose target is off the board. Gate writes the modifier
 * into the level design, and the tests then look up the live Teleport objects and compare the
 * board or the transforms. The parameterised cases need no gate: they call Teleport::TeleportChip
 * directly to see which targets accept a chip.
 */
#include "ObstacleTestKit.h"

#include "core/contents/Teleport.h"

#include "support/ParamName.h"

#include "engine/render/Graphics.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace obstacles_test {
namespace {

// A gate under the slot `at` leading to `to`.
TestWorld::Options Gate(int2 at, int2 to) {
    TestWorld::Options o;
    // The cells are captured by value because the design function runs after Gate has returned.
    o.design = [at, to](LevelDesign& d) {
        for (SlotSettings& s : d.slots)
            if (s.position == at) {
                SlotContent gate("Teleport", SlotContent::Type::Modifier);
                gate.Item("target").Coordinate = to;
                // The gate is appended to what the slot already holds, so the chip of that cell
                // stays in the design.
                s.content.push_back(std::move(gate));
            }
    };
    return o;
}

TEST_F(ObstacleTest, AGateCarriesEachChipThatRestsOnItOneEveryFifteenHundredthsOfASecond) {
    Build({"R_", "G_"}, {}, Gate({0, 0}, {1, 1}));
    auto gates = ILiveContent::GetAll<Teleport>();
    ASSERT_EQ(gates.size(), 1u);
    ASSERT_TRUE(gates.front()->target);
    EXPECT_EQ(gates.front()->target->position, (int2{1, 1}));
    ASSERT_TRUE(gates.front()->exit);
    EXPECT_EQ(gates.front()->exit->transform().parent(), &world->At(1, 1).transform())
        << "the way out shows there";

    // The frames at which a chip arrived in the target column.
    std::vector<int64_t> arrivals;
    // Counts the chips of column 1 in either row, so a chip falling from (1, 1) to (1, 0) is not
    // taken for a new arrival.
    int inColumn = 0;
    world->StepUntil(
        [&] {
            const int now = (world->At(1, 0).chip() ? 1 : 0) + (world->At(1, 1).chip() ? 1 : 0);
            if (now > inColumn) arrivals.push_back(world->frame());
            inColumn = now;
            return inColumn == 2;
        },
        600, "both chips going through the gate");
    ASSERT_TRUE(Finish());
    // Green lay on the gate first, so it went first and fell to the bottom of column 1. Red
    // dropped onto the gate after it and came to rest on top.
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"_R", "_G"}));
    ASSERT_EQ(arrivals.size(), 2u);
    // 0.15 x 60 = 9 frames is the least gap allowed; a longer one passes too.
    EXPECT_GE(arrivals[1] - arrivals[0], 9) << "0.15 s at 60 frames a second";
}

TEST_F(ObstacleTest, AGateShowsItsWayInUnderItsSlotAndItsWayOutInTheTarget) {
    TestWorld::Options o = Gate({0, 0}, {2, 2});
    o.screen = engine::HeadlessOptions{540, 960};
    Build({"RGB", "GBY", "BYR"}, {}, o);
    world->Frames(10);
    EXPECT_TRUE(SaveShot("teleport.png"));
    auto gates = ILiveContent::GetAll<Teleport>();
    ASSERT_EQ(gates.size(), 1u);
    ASSERT_TRUE(gates.front()->enter && gates.front()->exit);
    const engine::Vec3 in = gates.front()->enter->transform().position();
    const engine::Vec3 out = gates.front()->exit->transform().position();
    // The way in is compared only across, which leaves its height free, while the way out has to
    // match the target slot in both directions.
    EXPECT_NEAR(in.x, world->At(0, 0).transform().position().x, 1e-3);
    EXPECT_NEAR(out.x, world->At(2, 2).transform().position().x, 1e-3);
    EXPECT_NEAR(out.y, world->At(2, 2).transform().position().y, 1e-3);
}

TEST_F(ObstacleTest, AGateThatLeadsNowhereLeavesTheLevel) {
    // The board has the single cell (0, 0), so no slot exists at (5, 5). The gate has to go within
    // two frames and leave the chip where it was.
    Build({"R"}, {}, Gate({0, 0}, {5, 5}));
    world->Frames(2);
    EXPECT_EQ(ILiveContent::Count<Teleport>(), 0);
    EXPECT_TRUE(world->At(0, 0).modifiers.empty());
    EXPECT_EQ(world->Board(), std::vector<std::string>{"R"});
}

// TeleportChip straight away, into (1, 0) of a board "<source><target>".
struct CarryCase {
    const char* name;
    std::string row;
    bool carried;
};
// GoogleTest finds this overload by the argument's namespace and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const CarryCase& c, std::ostream* os) {
    *os << c.name;
}

class GateCarryTest : public ObstacleTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(GateCarryTest, TheTargetMustBeAbleToTakeTheChip) {
    const CarryCase& c = GetParam();
    Build({c.row});
    engine::Ref<IChip> chip = world->At(0, 0).chip();
    ASSERT_TRUE(chip);
    Teleport::TeleportChip(*chip, world->At(1, 0));
    // Compares the chip itself and not its colour: in "RG" the target still holds a chip
    // afterwards, but not this one.
    EXPECT_EQ(world->At(1, 0).chip() == chip, c.carried);
    EXPECT_EQ(world->At(0, 0).chip() == chip, !c.carried);
}

const CarryCase kCarryCases[] = {
    {"IntoAnEmptySlot", "R_", true},
    {"NotOntoAnotherChip", "RG", false},
    {"NotUnderABlockThatHoldsNoChip", "R#", false},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, GateCarryTest, ::testing::ValuesIn(kCarryCases),
                         testing_support::ByName{});

} // namespace
} // namespace obstacles_test
