// The reward card over the level in each of its paths, the icons flying to the top bar and the
// balances there, in the running game with the embedded reward server; review pictures land in
// build/screenshots/cash/.

#include "../RunningGame.h"

#include "app/cash/CFxIcon.h"
#include "app/cash/RdmEventMeta.h"
#include "app/level/LevelScreenFrame.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupCardReward.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "core/base/Project.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "rdm/RdmApi.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

class CashScreens : public game_app_testing::RunningGame {
protected:
    void SetUp() override {
        RunningGame::SetUp();
        for (int i = 0; i < 600 && !RdmHelper::isRdmEnabled; ++i)
            Frames(1);
        ASSERT_TRUE(RdmHelper::isRdmEnabled) << "the embedded reward server opens cash-out";
    }
    engine::Image Shot(const char* file) {
        return game_app_testing::ReviewShot(app->engine(), std::filesystem::path("cash") / file);
    }
    PopupCardReward* Card() {
        CanvasGlobal* global = CanvasGlobal::instance();
        if (!global->isAlreadyShown<PopupCardReward>()) return nullptr;
        return global->GOCache.at("PopupCardReward")->GetComponent<PopupCardReward>();
    }
    std::string TopBarText(std::string_view name) {
        LevelScreenFrame* frame = Frame();
        return frame ? game_app_testing::TextOf(frame->gameObject(), name) : "(no frame)";
    }
};

// The shipped scenario pays FreePP directly ($0.50): the plain card, then the icons flying to the
// PayPal balance, which ends on the new balance.
TEST_F(CashScreens, TheDirectCardTheIconsInFlightAndTheBalancesInTheTopBar) {
    EXPECT_EQ(TopBarText("TextPayPal"), "<size=30>$</size>0.00");
    RdmCurrencyHelper::showCollectWithEvent(Currency::PayPal, "FreePP");
    Frames(120);
    PopupCardReward* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textAmount->text(), "+0.50<size=26>USD</size>");
    Shot("card-direct.png");
    TapOn(card->gameObject(), "NodeCollectAdNegative");
    Frames(24);
    EXPECT_GT(app->engine().world().FindObjectsOfType<CFxIcon>().size(), 3u);
    Shot("icons-flying.png");
    Frames(180);
    EXPECT_TRUE(app->engine().world().FindObjectsOfType<CFxIcon>().empty());
    EXPECT_EQ(TopBarText("TextPayPal"), "<size=30>$</size>0.50");
    EXPECT_EQ(TopBarText("TextAmazon"), "<size=30>$</size>0.00");
    Shot("top-bar-balances.png");
}

// GiftPP asks for a video, FlyPP pays once and doubles after the video; their close buttons come
// after three seconds.
TEST_F(CashScreens, TheVideoAndDoubleCards) {
    const struct {
        const char* event;
        const char* label;
        const char* file;
    } cards[] = {{"GiftPP", "COLLECT", "card-video.png"}, {"FlyPP", "COLLECT X2", "card-double.png"}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.event);
        RdmCurrencyHelper::showCollectWithEvent(Currency::PayPal, c.event);
        Frames(240);
        PopupCardReward* card = Card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->textCollectAd->text(), c.label);
        EXPECT_TRUE(card->buttonClose->activeInHierarchy());
        Shot(c.file);
        // Closed without the video: the interstitial (the house advert closes itself headless).
        TapOn(card->gameObject(), "ButtonClose");
        for (int i = 0; i < 1200 && Card(); ++i)
            Frames(1);
        EXPECT_EQ(Card(), nullptr);
    }
}

// A move of two matches raises a combo event; one that also destroyed a special chip raises only
// the special chip's event. Past the free swaps of the level.
TEST_F(CashScreens, TheLevelsComboAndSpecialChipEventsComeOnePerMove) {
    auto metas = app->engine().world().FindObjectsOfType<RdmEventMeta>();
    ASSERT_EQ(metas.size(), 1u);
    RdmEventMeta& meta = *metas[0];
    auto* rule = dynamic_cast<Tessal::GameCore::MatchThreeSwapRule*>(
        Tessal::GameCore::SessionInfo::current->rule.get());
    ASSERT_NE(rule, nullptr);
    meta.swapCount = 5;
    const struct {
        bool specialChip;
        const char* raised;
        const char* notRaised;
    } moves[] = {{false, "eventName = Card", "eventName = Effect"},
                 {true, "eventName = Effect", "eventName = Card"}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.raised);
        testing_support::LogCapture log;
        meta.isAlreadyShownUpRdmEvent = false;
        meta.isDestroyedEffectJewel = move.specialChip;
        rule->matchTrick = 2;
        Tessal::GameCore::Project::onStartWaitingNextMove.Invoke();
        Frames(12);
        EXPECT_TRUE(log.Contains(move.raised));
        EXPECT_FALSE(log.Contains(move.notRaised));
        if (PopupCardReward* card = Card()) card->onClickClose();
        for (int i = 0; i < 1200 && Card(); ++i)
            Frames(1);
    }
}

} // namespace
