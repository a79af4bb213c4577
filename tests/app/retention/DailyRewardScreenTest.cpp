// The daily reward popup in the running game, with the review pictures
// build/screenshots/retention/: the sign-in on day 1 and day 7, and the online rewards with their
// countdown.

#include "../RunningGame.h"

#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupCoinReward.h"
#include "app/popups/Toast.h"
#include "app/retention/PopupDailyReward.h"
#include "cashout/RdmHelper.h"
#include "engine/ui/Text.h"
#include "meta/CashClaim.h"
#include "meta/CoinHelper.h"
#include "meta/LocalDay.h"

#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

// 2026-03-05 12:00 on the device's local clock.
const engine::DateTime kDailyNoon =
    *engine::DateTime::FromTicks(639'079'632'000'000'000) + std::chrono::days(4);
// The day as one number, year * 10000 + month * 100 + day: 20,260,000 + 300 + 5. It must name the
// same day as kDailyNoon, because the tests compare it with what the popup stores.
constexpr int kDailyToday = 20260305;

// Searches depth first, with the root itself included, and returns the first match or null.
engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindNamed(child->gameObject(), name)) return found;
    return nullptr;
}

class DailyRewardScreen : public game_app_testing::RunningGame {
protected:
    void SetUp() override {
        // The clock is replaced before the base SetUp starts the game, so the game sees the fixed
        // day from its first step.
        deviceLocalNow = [] { return kDailyNoon; };
        RunningGame::SetUp();
        // The game starts its embedded reward server; these cases pay coins unless they say so.
        RdmHelper::isRdmEnabled = false;
    }
    // The game is stopped first, while its clock is still in place; after that the static hooks
    // and the cash flag are reset for the next test.
    void TearDown() override {
        RunningGame::TearDown();
        deviceLocalNow = nullptr;
        cashCollector = nullptr;
        RdmHelper::isRdmEnabled = false;
    }
    engine::PrefStore& Secure() { return app->engine().securePrefs(); }
    PopupDailyReward& Open() {
        PopupDailyReward* popup = dynamic_cast<PopupDailyReward*>(CanvasGlobal::showPopupDailyReward());
        EXPECT_NE(popup, nullptr);
        Frames(40);
        return *popup;
    }
    std::string Text(PopupDailyReward& popup, const char* name) {
        return game_app_testing::TextOf(popup.gameObject(), name);
    }
    // A name that is not found gives false, and so does an object that is inactive itself or sits
    // under an inactive parent.
    bool Shown(PopupDailyReward& popup, const std::string& name) {
        engine::GameObject* found = FindNamed(popup.gameObject(), name);
        return found && found->activeInHierarchy();
    }
    // Gives an empty string when no toast is showing, so comparing with an expected message also
    // checks that the toast is up.
    std::string ToastText() {
        Toast* toast = CanvasGlobal::instance()->toast.get();
        return toast && toast->showing() ? toast->textMessage->text() : "";
    }
    void CloseCoinReward() {
        // 150 frames are 2.5 s: 1.5 s of counting, half a second of hold and the rest for closing.
        // The tests wait this long before they press the daily popup again.
        Frames(150); // the count, the collection and the close
    }
    void Shot(const char* file) {
        game_app_testing::ReviewShot(app->engine(), std::filesystem::path("retention") / file);
    }
};

TEST_F(DailyRewardScreen, DayOneSignsOncePaysItsCoinsAndRefusesADoubleTap) {
    PopupDailyReward& popup = Open();
    EXPECT_EQ(Text(popup, "TextDay0"), "Day 1");
    EXPECT_EQ(Text(popup, "TextCoins0"), "150");
    EXPECT_EQ(Text(popup, "TextCoins6"), "2,000");
    EXPECT_TRUE(Shown(popup, "NodeSignPPPositive"));
    EXPECT_TRUE(Shown(popup, "NodeUnclaimed0Positive"));
    Shot("daily-day1.png");

    // Payments are measured against the balance at this point, so the tests do not depend on the
    // coins the game starts with.
    const int64_t before = CoinHelper::coins;
    TapOn(popup.gameObject(), "NodeSignPP");
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, before + 150);
    EXPECT_EQ(Secure().GetInt("signed_day"), 1);
    // Despite its name, the key holds the day number and not a time in seconds.
    EXPECT_EQ(Secure().GetInt("tr_last_claim_timestamp_DailyReward"), kDailyToday);
    EXPECT_TRUE(Shown(popup, "NodeSignPPNegative"));
    EXPECT_TRUE(Shown(popup, "NodeUnclaimed0Negative"));
    CloseCoinReward();
    // The second claim is tried in two ways, by a tap on the button in its claimed look and by
    // calling the handler directly. The handler must therefore check the day itself and not rely
    // on the button.
    TapOn(popup.gameObject(), "NodeSignPP");
    popup.onClickButtonSignDailyReward(); // a handler reached twice
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, before + 150);
    EXPECT_EQ(Secure().GetInt("signed_day"), 1);
    EXPECT_EQ(ToastText(), PopupDailyReward::kSignedToast);
}

TEST_F(DailyRewardScreen, TheSeventhDayCompletesTheLadderAndItStaysComplete) {
    Secure().SetInt("signed_day", 6);
    // The last claim is dated 4 March, the day before the fixed clock, so with six days signed the
    // seventh is open today. Both values are stored before the popup opens and reads them.
    Secure().SetInt("tr_last_claim_timestamp_DailyReward", kDailyToday - 1);
    PopupDailyReward& popup = Open();
    // Node names count from 0, so day 7 is node 6 and the already signed day 6 is node 5.
    EXPECT_TRUE(Shown(popup, "NodeUnclaimed6Positive"));
    EXPECT_TRUE(Shown(popup, "NodeUnclaimed5Negative"));
    EXPECT_TRUE(Shown(popup, "NodeSignPPPositive"));
    Shot("daily-day7-to-sign.png");
    const int64_t before = CoinHelper::coins;
    TapOn(popup.gameObject(), "NodeSignPP");
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, before + 2000);
    CloseCoinReward();
    Shot("daily-day7.png");
    EXPECT_TRUE(Shown(popup, "NodeUnclaimed6Negative"));
    TapOn(popup.gameObject(), "NodeSignPP");
    Frames(2);
    // On the same day the sign-in after day 1 answers with the "signed" toast. Once the ladder is
    // complete, that message takes precedence.
    EXPECT_EQ(ToastText(), PopupDailyReward::kAllClaimedToast);
    // A day later it stays complete.
    deviceLocalNow = [] { return kDailyNoon + std::chrono::days(1); };
    popup.updateUI();
    EXPECT_TRUE(Shown(popup, "NodeSignPPNegative"));
    popup.onClickButtonSignDailyReward();
    // A new day must neither raise the count to 8 nor start the ladder again at 1.
    EXPECT_EQ(Secure().GetInt("signed_day"), 7);
}

TEST_F(DailyRewardScreen, OnlineRewardsShowTheirTimerAndPayOneAtATime) {
    Secure().SetInt("or_last_online_date", kDailyToday);
    // 500 s lies between the first reward's 5 minutes (300 s) and the second's 600 s, so exactly
    // one reward can be claimed on opening.
    Secure().SetInt("or_online_time", 500);
    PopupDailyReward& popup = Open();
    EXPECT_EQ(Text(popup, "TextTime0"), "5\nmins");
    EXPECT_EQ(Text(popup, "TextCoinValue3"), "500");
    EXPECT_TRUE(Shown(popup, "NodeClaimAMPositive"));
    EXPECT_FALSE(Shown(popup, "IconClaimed0"));
    const int64_t before = CoinHelper::coins;
    TapOn(popup.gameObject(), "NodeClaimAM");
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, before + 100);
    EXPECT_EQ(Secure().GetInt("or_claim_date"), kDailyToday);
    // The index counts from 0, so 0 here means that the first reward has been taken.
    EXPECT_EQ(Secure().GetInt("or_claimed_index"), 0);
    CloseCoinReward();
    // The second needs 600 s: about 100 s more, counting down.
    EXPECT_TRUE(Shown(popup, "IconClaimed0"));
    EXPECT_TRUE(Shown(popup, "NodeClaimAMNegative"));
    // 600 - 500 leaves 100 s, or 01:40, less the few seconds of frames run since. Checking the
    // minutes alone holds for 60 to 119 s left, so the exact frame count does not matter.
    EXPECT_EQ(Text(popup, "TextTimeLeftToNextOR").substr(0, 3), "01:");
    Shot("online-timers.png");
    TapOn(popup.gameObject(), "NodeClaimAM");
    popup.onClickButtonClaimOnlineReward(); // reached without the button's look
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, before + 100) << "not earned yet";
    EXPECT_EQ(Secure().GetInt("or_claimed_index"), 0);
}

TEST_F(DailyRewardScreen, WithCashOutOnADeclinedClaimUsesNothingUpAndAPaidOneTakesTheDay) {
    RdmHelper::isRdmEnabled = true;
    std::vector<std::pair<Currency, std::string>> asked;
    std::function<void(CashOutcome)> answer;
    // Stands in for the payout: it records what was asked and keeps the latest completion
    // callback, so the test can choose the outcome later.
    cashCollector = [&](Currency c, const std::string& name, std::function<void(CashOutcome)> done) {
        asked.emplace_back(c, name);
        answer = std::move(done);
    };
    PopupDailyReward& popup = Open();
    EXPECT_TRUE(Shown(popup, "NodeRdmCoin0Positive")) << "the cash look";
    const int64_t coins = CoinHelper::coins;
    TapOn(popup.gameObject(), "NodeSignPP");
    popup.onClickButtonSignDailyReward(); // a double tap while the card is up
    // The first request is still unanswered, so the popup has to remember that a claim is pending
    // and ignore the second press.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(Currency::PayPal, std::string("SignPP")));
    answer(CashOutcome::Declined);
    EXPECT_EQ(Secure().GetInt("signed_day"), 0);
    // The date key must not exist at all. A date written before the outcome was known would use up
    // the day on a declined claim.
    EXPECT_FALSE(Secure().HasKey("tr_last_claim_timestamp_DailyReward"));
    EXPECT_TRUE(Shown(popup, "NodeSignPPPositive")) << "still to be taken";

    popup.onClickButtonSignDailyReward();
    // A second request shows that declining cleared the pending claim. A failed payout is treated
    // alike: nothing is recorded and the next press may ask again.
    ASSERT_EQ(asked.size(), 2u);
    answer(CashOutcome::Failed);
    EXPECT_EQ(Secure().GetInt("signed_day"), 0);

    popup.onClickButtonSignDailyReward();
    // Only this outcome records the day. The coin balance stays as it was, because the reward was
    // paid in cash.
    answer(CashOutcome::Paid);
    EXPECT_EQ(Secure().GetInt("signed_day"), 1);
    EXPECT_EQ(CoinHelper::coins, coins) << "cash, not coins";
    EXPECT_TRUE(Shown(popup, "NodeSignPPNegative"));
}

} // namespace
