// The level screen's boosters acting on the running game's board: a glove bought with the last
// coins breaks the touched cell and is paid once, when it acts; a cancelled tornado costs nothing
// and gives the board back to the player.

#include "../RunningGame.h"

#include "app/level/BoosterPanelMeta.h"
#include "app/level/CointMeta.h"
#include "core/boosters/BoosterAssistant.h"
#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/session/ControlAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"
#include "meta/CoinHelper.h"

#include "core/contents/ScoreEffect.h"
#include "core/contents/StrikeEffect.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

namespace {

class BoosterUse : public game_app_testing::RunningGame {
protected:
    std::vector<std::string> missionSteps;

    void SetUp() override {
        RunningGame::SetUp();
        BoosterPanelMeta::advanceMission = [this](std::string_view task) { missionSteps.emplace_back(task); };
    }
    void TearDown() override {
        BoosterPanelMeta::advanceMission = nullptr;
        RunningGame::TearDown();
    }
    BoosterPanelMeta& Panel() { return *Frame()->boosterPanel; }
    GameCore::ControlAssistant& Control() { return *GameCore::ControlAssistant::main(); }
    void SetCoins(int64_t coins) {
        CoinHelper::setCoins(app->engine().securePrefs(), coins);
        CointMeta::refreshAll();
    }
    bool FramesUntil(const std::function<bool()>& done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool WaitForTouch() {
        return FramesUntil([&] { return Control().currentMode == GameCore::ControlMode::Click; }, 120);
    }
    bool BackInWait() {
        const auto& session = GameCore::SessionInfo::current;
        return FramesUntil([&] { return session->rule->GetMode() == GameCore::PlayingMode::Wait; }, 900);
    }
    // A coloured cell of the board.
    engine::Ref<GameCore::Slot> ColouredCell() {
        for (const auto& [at, slot] : GameCore::Slot::allActive)
            if (slot && GameCore::ItemColorUtils::IsPhysicalColor(slot->color())) return slot;
        return {};
    }
};

TEST_F(BoosterUse, AGloveBoughtWithTheLastCoinsBreaksTheTouchedCellAndIsPaidOnceWhenItActs) {
    SetCoins(50);
    const int scoreBefore = GameCore::SessionInfo::current->score;
    TapOn(Panel().gameObject(), "ButtonGlove");
    ASSERT_TRUE(WaitForTouch());
    EXPECT_EQ(CoinHelper::coins, 50) << "nothing is paid while it waits for a cell";

    engine::Ref<GameCore::Slot> cell = ColouredCell();
    ASSERT_TRUE(cell);
    engine::Ref<GameCore::IChip> chip = cell->chip();
    Control().onClick(cell);
    ASSERT_TRUE(BackInWait());
    Frames(30);

    EXPECT_TRUE(!chip || chip->killed()) << "the touched chip was broken";
    // Every point the hit and its cascade scored is a coin; the price went once.
    const int scored = GameCore::SessionInfo::current->score - scoreBefore;
    EXPECT_GT(scored, 0);
    EXPECT_EQ(CoinHelper::coins, 50 - 50 + scored);
    EXPECT_EQ(missionSteps, std::vector<std::string>{"UseHammer"});
    EXPECT_FALSE(Panel().usingBooster);
    EXPECT_FALSE(Panel().cancelShown());
    EXPECT_EQ(Control().currentMode, GameCore::ControlMode::Regular);
}

TEST_F(BoosterUse, ACancelledTornadoCostsNothingAndTheBoardTakesSwapsAgain) {
    SetCoins(120);
    TapOn(Panel().gameObject(), "ButtonTornado");
    ASSERT_TRUE(WaitForTouch());
    TapOn(Panel().gameObject(), "ButtonCancel");
    ASSERT_TRUE(BackInWait());
    Frames(30);
    EXPECT_EQ(CoinHelper::coins, 120);
    EXPECT_TRUE(missionSteps.empty());
    EXPECT_EQ(Control().currentMode, GameCore::ControlMode::Regular);
    EXPECT_FALSE(GameCore::SessionInfo::current->mBooster);
    EXPECT_FALSE(GameCore::BoosterAssistant::main()->currentLogic);
    EXPECT_FALSE(Panel().cancelShown());
}

struct ShotCase {
    const char* name;
    const char* button;
    int midFrames; // after the touch: the booster at work
};
const ShotCase kShots[] = {
    {"Glove", "ButtonGlove", 4},
    {"Tornado", "ButtonTornado", 14},
    {"Firework", "ButtonFirework", 40},
};

class BoosterShots : public BoosterUse, public ::testing::WithParamInterface<ShotCase> {};

// For review: the shelf while the booster asks for a cell, the booster at work, and the score
// numbers floating up from what it broke.
TEST_P(BoosterShots, TheBoosterAsksForACellWorksOnTheBoardAndItsPointsFloatUp) {
    const ShotCase& c = GetParam();
    SetCoins(1000);
    TapOn(Panel().gameObject(), c.button);
    ASSERT_TRUE(WaitForTouch());
    Frames(20);
    const std::string folder = std::string("boosters/") + c.name;
    game_app_testing::ReviewShot(app->engine(), folder + "-asks.png");
    engine::Ref<GameCore::Slot> cell = ColouredCell();
    ASSERT_TRUE(cell);
    Control().onClick(cell);
    Frames(c.midFrames);
    game_app_testing::ReviewShot(app->engine(), folder + "-at-work.png");
    if (std::string(c.name) != "Tornado") {
        // The numbers of the hits and of the cascade after them.
        ASSERT_TRUE(FramesUntil(
            [&] { return !app->engine().world().FindObjectsOfType<GameCore::ScoreEffect>().empty(); }, 300));
        Frames(8);
        game_app_testing::ReviewShot(app->engine(), folder + "-scores.png");
    }
    ASSERT_TRUE(BackInWait());
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoosterShots, ::testing::ValuesIn(kShots), testing_support::ByName{});

} // namespace
