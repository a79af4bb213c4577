// Boosters that end without acting: cancelled, with no cell to act on, refused outside the rule's
// Booster mode, or a tornado whose reshuffle fails. None of them announces a use (the game charges
// only on that notice), and each gives the touches back to the rule.

#include "BoosterTestKit.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

using namespace boosters_test;
using testing_support::LogCapture;

namespace {

struct BoosterName {
    const char* name;
};
const BoosterName kTargeted[] = {{"Glove"}, {"Firework"}, {"Tornado"}};

class EachTargetedBooster : public BoosterTest, public ::testing::WithParamInterface<BoosterName> {
protected:
    void ExpectEndedUnused(const std::vector<std::string>& before) {
        EXPECT_TRUE(world->StepUntil([&] { return !running.IsRunning(); }, 60, "the booster ending"));
        world->Frames(10);
        EXPECT_EQ(world->Board(), before);
        EXPECT_EQ(used.count, 0);
        EXPECT_EQ(control->currentMode, ControlMode::Regular);
        EXPECT_FALSE(assistant->currentLogic);
        EXPECT_FALSE(assistant->boosterMode);
    }
};

TEST_P(EachTargetedBooster, CancelledBeforeATouchItEndsWithoutEffectAndTheRouterIsRegularAgain) {
    const std::vector<std::string> before = {"RGB", "GBR"};
    Start(before, TestWorld::Loop::Field);
    RunDirectly(GetParam().name);
    ASSERT_TRUE(WaitForTouch());
    assistant->Cancel();
    ExpectEndedUnused(before);
    // A late touch reaches no booster.
    Touch(0, 0);
    world->Frames(10);
    EXPECT_EQ(world->Board(), before);
}

TEST_P(EachTargetedBooster, OnABoardWithNoColouredCellItEndsAtOnceInsteadOfWaiting) {
    const std::vector<std::string> before = {"##", "##"};
    Start(before, TestWorld::Loop::Field);
    RunDirectly(GetParam().name);
    ExpectEndedUnused(before);
}

TEST_P(EachTargetedBooster, OutsideTheRulesBoosterModeItIsRefusedWithAnError) {
    const std::vector<std::string> before = {"RGB", "GBR"};
    Start(before, TestWorld::Loop::Field);
    LogCapture log;
    RunDirectly(GetParam().name, PlayingMode::Gravity);
    EXPECT_TRUE(
        log.Contains("a booster starts only when the level waits for a move", engine::LogLevel::Error));
    EXPECT_NE(control->currentMode, ControlMode::Click);
    ExpectEndedUnused(before);
}

INSTANTIATE_TEST_SUITE_P(Boosters, EachTargetedBooster, ::testing::ValuesIn(kTargeted),
                         testing_support::ByName{});

TEST_F(BoosterTest, ATornadoWhoseReshuffleFailsPutsEveryChipBackAndIsNotAnnounced) {
    // The plain test rule knows no move, so no arrangement pleases it.
    const std::vector<std::string> before = {"RGBY", "GBYR", "BYRG"};
    Start(before, TestWorld::Loop::Field);
    LogCapture log;
    RunDirectly("Tornado");
    ASSERT_TRUE(WaitForTouch());
    Touch(1, 1);
    ASSERT_TRUE(world->StepUntil([&] { return !running.IsRunning(); }, 300, "the tornado ending"));
    ASSERT_TRUE(world->Settle());
    EXPECT_EQ(world->Board(), before);
    EXPECT_EQ(used.count, 0);
    EXPECT_TRUE(log.Contains("no better arrangement", engine::LogLevel::Warning));
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y) {
            Slot& s = world->At(x, y);
            ASSERT_TRUE(s.chip());
            EXPECT_EQ(s.chip()->slot.get(), &s);
        }
}

TEST_F(BoosterTest, CancellingBeforeTheLoopReachesTheBoosterDropsTheChoice) {
    Start({"BYGBY", "GBYGB", "RRGRY", "YGBYG"});
    Choose("Glove");
    // Still in Wait's frame: the loop has not taken the choice yet.
    assistant->Cancel();
    world->Frames(30);
    EXPECT_FALSE(world->session().mBooster);
    EXPECT_NE(control->currentMode, ControlMode::Click);
    EXPECT_EQ(world->rule().GetMode(), PlayingMode::Wait);
}

} // namespace
