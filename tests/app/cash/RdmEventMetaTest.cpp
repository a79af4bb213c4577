// The level's own cash events, driven through the level hooks the component hears: the free
// PayPal event on a level's first swap until the free-cash tutorial has started, the free Amazon
// one on the second swap once per installation, and at most one event a move.

#include "CashTestKit.h"

#include "app/cash/RdmEventMeta.h"
#include "core/base/Project.h"
#include "support/LogCapture.h"

using namespace cash_testing;
using namespace Quorvin;

namespace {

class LevelCashEvents : public CashWorld {
protected:
    // A new component plays the part of a new level: its swap count starts again, while the
    // preferences stay in the engine as they would between levels.
    RdmEventMeta& NewLevel() {
        return engine->world().CreateObject("CashEvents").AddComponent<RdmEventMeta>();
    }
    void Swap() {
        Tessal::GameCore::Project::onSwapSuccess.Invoke();
        Frames(2);
    }
    // Waits 18 frames, because the event is not expected in the same call as the hook.
    void MoveEnds() {
        Tessal::GameCore::Project::onStartWaitingNextMove.Invoke();
        Seconds(0.3);
    }
    // Reads the log, so events that show no card are seen too. The comma after the name makes the
    // match a whole name, and the result follows the order of this list, not the order in which
    // events were raised.
    static std::vector<std::string> Raised(const testing_support::LogCapture& log) {
        std::vector<std::string> out;
        for (const char* event : {"FreePP", "FreeAM", "EffectPP", "EffectAM", "CardPP", "CardAM"})
            if (log.Contains(std::string("eventName = ") + event + ",")) out.push_back(event);
        return out;
    }
};

TEST_F(LevelCashEvents, TheFirstTwoSwapsOfTheFirstLevelAreFreeAndTheirMovesRaiseNothingElse) {
    RdmEventMeta& meta = NewLevel();
    testing_support::LogCapture first;
    Swap();
    meta.isDestroyedEffectJewel = true; // a special chip went in the same move
    MoveEnds();
    EXPECT_EQ(Raised(first), std::vector<std::string>{"FreePP"});
    // Opened after the first move, so it holds only what the second move raises.
    testing_support::LogCapture second;
    Swap();
    MoveEnds();
    EXPECT_EQ(Raised(second), std::vector<std::string>{"FreeAM"});
    EXPECT_EQ(engine->prefs().GetInt(RdmEventMeta::KEY_TUT_FREE_AM, 0), 1);
    EXPECT_EQ(meta.swapCount, 2);
    // Each free event pays its fixed 0.05 without a tap, since its pick condition in the
    // configuration is nopop.
    EXPECT_NEAR(RdmNS::RdmApi::GetCash("PayPal"), 0.05, 1e-9);
    EXPECT_NEAR(RdmNS::RdmApi::GetCash("Amazon"), 0.05, 1e-9);
}

TEST_F(LevelCashEvents, ANextLevelOffersFreePayPalAgainButFreeAmazonNever) {
    // Leaves the mark that an earlier level's free Amazon event would have stored.
    engine->prefs().SetInt(RdmEventMeta::KEY_TUT_FREE_AM, 1);
    NewLevel();
    testing_support::LogCapture log;
    Swap();
    Swap();
    EXPECT_EQ(Raised(log), std::vector<std::string>{"FreePP"}) << "the free-cash tutorial has not started";
}

TEST_F(LevelCashEvents, OnceTheTutorialHasStartedTheFirstSwapIsAnOrdinaryMove) {
    engine->prefs().SetInt(RdmEventMeta::KEY_TUT_FREE_PP, 1);
    engine->prefs().SetInt(RdmEventMeta::KEY_TUT_FREE_AM, 1);
    RdmEventMeta& meta = NewLevel();
    testing_support::LogCapture log;
    Swap();
    meta.isDestroyedEffectJewel = true;
    MoveEnds();
    const std::vector<std::string> raised = Raised(log);
    ASSERT_EQ(raised.size(), 1u);
    // Either currency may be picked for the special chip, so the test accepts both names but
    // insists on exactly one event.
    EXPECT_TRUE(raised[0] == "EffectPP" || raised[0] == "EffectAM") << raised[0];
    testing_support::LogCapture next;
    // The move ends again with no swap in between, and the earlier special chip must not pay a
    // second time.
    MoveEnds();
    EXPECT_TRUE(Raised(next).empty()) << "one event a move";
}

TEST_F(LevelCashEvents, CashOutOffRaisesNothingAndStoresNothing) {
    // Turned off after the fixture has opened the SDK, so the game's own flag is the only thing
    // holding the events back.
    RdmHelper::isRdmEnabled = false;
    RdmEventMeta& meta = NewLevel();
    testing_support::LogCapture log;
    Swap();
    Swap();
    meta.isDestroyedEffectJewel = true;
    MoveEnds();
    EXPECT_TRUE(Raised(log).empty());
    // The Amazon mark stays unset, so the free event isn't used up while cash-out is off.
    EXPECT_EQ(engine->prefs().GetInt(RdmEventMeta::KEY_TUT_FREE_AM, 0), 0);
}

} // namespace
