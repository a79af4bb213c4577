/*
 * Raises the chip-collected event on one slot at a time and checks which mission tasks the
 * listener counts for it. The fixture installs a callback through MissionTasks that appends to
 * `counted`, so the tests see the listener's calls without any mission running behind them. The
 * board is a single row whose columns line up with the table of expected tasks.
 */
#include "app/retention/MissionEventListener.h"
#include "app/god/MissionTasks.h"
#include "support/ParamName.h"
#include "support/TestWorldTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;
using namespace Tessal::GameCore;
using testing_support::TestWorld;

// One row of special chips; each destroyed in turn.
class MissionChips : public testing_support::TestWorldTest {
protected:
    std::vector<std::pair<MissionType, int>> counted;
    void SetUp() override {
        MissionTasks::install([this](MissionType t, int n) { counted.emplace_back(t, n); });
    }
    // The installed callback captures this fixture, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override { MissionTasks::install(nullptr); }
    TestWorld& Board() {
        TestWorld::Options o;
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml"};
        const auto chip = [](const char* prototype, ItemColor color) {
            return TestWorld::Special{prototype, SlotContent::Type::Chip, color};
        };
        o.specials.emplace('J', chip("HomingRocket", ItemColor::Blue));
        o.specials.emplace('K', chip("HomingRocket", ItemColor::Red));
        o.specials.emplace('S', chip("SimpleBomb", ItemColor::Blue));
        o.specials.emplace('T', chip("SimpleBomb", ItemColor::Yellow));
        o.specials.emplace('U', chip("SimpleBomb", ItemColor::Red));
        o.specials.emplace('V', chip("HorizontalBomb", ItemColor::Yellow));
        o.specials.emplace('W', chip("ColoredColorBomb", ItemColor::Blue));
        // Column x of this row is checked against entry x of `expected`, so the two change
        // together. B has no special of its own and stands for the plain chip.
        return Make({"JKSTUVWB"}, o);
    }
};

TEST_F(MissionChips, EachKindCountsItsOwnTask) {
    TestWorld& world = Board();
    engine::GameObject& host = world.engine().world().CreateObject("Mission");
    host.AddComponent<MissionEventListener>();
    const std::vector<std::vector<MissionType>> expected = {
        {MissionType::BlueJar},    // blue rocket
        {},                        // red rocket
        {MissionType::BlueBomb},   // blue simple bomb
        {MissionType::YellowBomb}, // yellow simple bomb
        {},                        // red bomb
        {MissionType::YellowBomb}, // yellow line bomb
        {MissionType::BlueBomb},   // blue coloured colour bomb
        {},                        // plain blue chip
    };
    for (int x = 0; x < 8; ++x) {
        counted.clear();
        CollectingChipEvent::trigger(Slot::HasSlot(x, 0));
        std::vector<MissionType> got;
        for (auto [type, n] : counted) {
            EXPECT_EQ(n, 1);
            got.push_back(type);
        }
        EXPECT_EQ(got, expected[x]) << "slot " << x << " holds " << world.Board()[0][x];
    }
    counted.clear();
    // Slot 0 counted a task in the loop above, so silence here comes from the disabling and not
    // from the chip.
    host.SetActive(false);
    CollectingChipEvent::trigger(Slot::HasSlot(0, 0));
    EXPECT_TRUE(counted.empty()) << "a disabled listener hears nothing";
}

} // namespace
