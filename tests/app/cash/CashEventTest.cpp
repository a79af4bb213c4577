// Cash events: what each pick condition of the reward configuration shows on the reward card, what
// is credited and when, the outcome its caller hears, and the card's guards against double taps,
// repeated reward notices and second closes.

#include "CashTestKit.h"

#include "app/cash/CFxIcon.h"
#include "cashout/CashLedger.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <fmt/format.h>

using namespace cash_testing;
using namespace Quorvin;
using RdmNS::PickCondition;

namespace {

// Turns an outcome into the word the case tables use, so a failed comparison prints names instead
// of numbers. The switch has no default, which lets the compiler warn when an enumerator is added
// without a name; "?" is reached only by a value outside the enum.
std::string CashOutcomeName(CashEventOutcome o) {
    switch (o) {
    case CashEventOutcome::Paid:
        return "Paid";
    case CashEventOutcome::Declined:
        return "Declined";
    case CashEventOutcome::Failed:
        return "Failed";
    }
    return "?";
}

// Adds a record of what callers hear to the cash world. Outcomes gather in the order they arrive
// and across all Raise calls of one test, so a test that raises several events sees the whole list
// unless it clears it.
class CashEvents : public CashWorld {
protected:
    std::vector<CashEventOutcome> outcomes;

    // Raises one event the way a caller would and notes the outcome in the callback, which may
    // come during the call or much later, when the card closes. The callback holds this, so the
    // fixture must outlive any open card. The two frames let the card appear before the test looks
    // for it.
    void Raise(std::string_view event, std::optional<RdmCollectingOption> option = std::nullopt,
               Currency currency = Currency::PayPal) {
        RdmCurrencyHelper::showCollectWithEvent(
            currency, event, [this](CashEventOutcome o) { outcomes.push_back(o); }, option);
        Frames(2);
    }
    std::vector<std::string> Outcomes() const {
        std::vector<std::string> out;
        for (CashEventOutcome o : outcomes)
            out.push_back(CashOutcomeName(o));
        return out;
    }
};

// How the test ends the card. Nothing is for events that open no card and are settled already.
enum class CardTake { Collect, Video, Close, Nothing };

// One row of the pick table. Both creditedAtOnce and balanceAfter are whole balances, not steps: a
// double event taken through the video has 0.05 and then 0.10, so the video itself adds 0.05. The
// outcome is compared as a one-element list, so hearing it twice fails as well.
struct CardPickCase {
    std::string name;
    std::string event;
    bool forceDirect;
    bool card;        // a card opens
    bool videoButton; // its button asks for a video
    std::string videoLabel;
    double creditedAtOnce;
    CardTake take;
    double balanceAfter;
    std::string outcome;
    size_t interstitials;
};

class PickConditions : public CashEvents, public testing::WithParamInterface<CardPickCase> {};

// Goes through the life of one event in order: the credit at opening, the look of the card, the
// late close button, the chosen way out, then the final balance, journal and outcome. The balance
// is read before any button is pressed, which separates money given on opening from money given
// for an action.
TEST_P(PickConditions, ShowCreditAndReportAsTheConditionSays) {
    const CardPickCase& c = GetParam();
    // Left empty unless the case forces a direct collect, so the other rows follow the condition
    // from the configuration untouched.
    std::optional<RdmCollectingOption> option;
    if (c.forceDirect) option = RdmCollectingOption{true};
    Raise(c.event, option);
    EXPECT_NEAR(PayPal(), c.creditedAtOnce, 1e-9);
    PopupCardReward* card = Card();
    // An assert rather than an expectation, because the switch below uses card without checking it
    // again.
    ASSERT_EQ(card != nullptr, c.card);
    if (card) {
        EXPECT_EQ(Shown(*card, "NodeCollectAdPositive"), c.videoButton);
        EXPECT_EQ(Shown(*card, "NodeCollectAdNegative"), !c.videoButton);
        EXPECT_TRUE(Shown(*card, "NodeCurrencyPositive")) << "the PayPal look";
        EXPECT_FALSE(Shown(*card, "ButtonCloseGroup")) << "no close button at first";
        if (c.videoButton) {
            EXPECT_EQ(card->textCollectAd->text(), c.videoLabel);
        }
        // Past the three seconds and the fade that follows, so the close button group must be
        // fully opaque by now.
        Seconds(3.6);
        // The video paths get their close button after three seconds; the plain collect never.
        EXPECT_EQ(Shown(*card, "ButtonCloseGroup"), c.videoButton);
        if (c.videoButton) {
            EXPECT_FLOAT_EQ(card->buttonCloseGroup->alpha(), 1);
        }
        EXPECT_TRUE(outcomes.empty()) << "nothing is over while the card is up";
    }
    switch (c.take) {
    case CardTake::Collect:
        ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdNegative"));
        break;
    case CardTake::Video:
        ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdPositive"));
        ASSERT_EQ(videos.size(), 1u);
        // The advert is only recorded when asked for; the test plays its part by calling the
        // success notice, and the reward may arrive only then.
        videos[0].success();
        break;
    case CardTake::Close:
        ASSERT_TRUE(Click(card->gameObject(), "ButtonClose"));
        ASSERT_EQ(interstitials.size(), 1u);
        EXPECT_TRUE(Card()) << "the card waits for the interstitial";
        // Ends the interstitial by hand, which is what lets the waiting card go.
        interstitials[0]();
        break;
    case CardTake::Nothing:
        break;
    }
    Seconds(2.5);
    EXPECT_FALSE(Card());
    EXPECT_NEAR(PayPal(), c.balanceAfter, 1e-9);
    // Compared as whole cents, since amounts such as 0.05 have no exact double; rounding 0.10 *
    // 100 gives 10 whatever the tiny error.
    EXPECT_EQ(JournalCents("PayPal"), std::llround(c.balanceAfter * 100)) << "every cent journaled";
    EXPECT_EQ(Outcomes(), std::vector<std::string>{c.outcome});
    EXPECT_EQ(interstitials.size(), c.interstitials);
}

// AdPP pays only through the video, DirectPP on opening, DoublePP once on opening and again for
// the video, NopopPP with no card. Closing a double card still reports Paid, because its first
// 0.05 was already given, though an interstitial is shown. Forcing direct removes the video from
// both ad and double and leaves a single 0.05.
INSTANTIATE_TEST_SUITE_P(
    CashEvents, PickConditions,
    testing::Values(CardPickCase{"AdCollectedThroughTheVideo", "AdPP", false, true, true, "COLLECT", 0,
                                 CardTake::Video, 0.05, "Paid", 0},
                    CardPickCase{"AdClosedWithoutTheVideo", "AdPP", false, true, true, "COLLECT", 0,
                                 CardTake::Close, 0, "Declined", 1},
                    CardPickCase{"DirectCollected", "DirectPP", false, true, false, "", 0.05,
                                 CardTake::Collect, 0.05, "Paid", 0},
                    CardPickCase{"DoubleWatched", "DoublePP", false, true, true, "COLLECT X2", 0.05,
                                 CardTake::Video, 0.10, "Paid", 0},
                    CardPickCase{"DoubleClosed", "DoublePP", false, true, true, "COLLECT X2", 0.05,
                                 CardTake::Close, 0.05, "Paid", 1},
                    CardPickCase{"NopopCountsWithoutACard", "NopopPP", false, false, false, "", 0.05,
                                 CardTake::Nothing, 0.05, "Paid", 0},
                    CardPickCase{"ForceDirectTurnsAdIntoAPlainCollect", "AdPP", true, true, false, "", 0.05,
                                 CardTake::Collect, 0.05, "Paid", 0},
                    CardPickCase{"ForceDirectTurnsDoubleIntoAPlainCollect", "DoublePP", true, true, false, "",
                                 0.05, CardTake::Collect, 0.05, "Paid", 0}),
    testing_support::ByName());

// An empty logged text means that no particular message is expected, and the log check is then
// skipped.
struct CardRefusedCase {
    std::string name;
    bool enabled;
    std::string event;
    std::string logged;
};

class Refused : public CashEvents, public testing::WithParamInterface<CardRefusedCase> {};

// A refused event must still answer its caller, once and with Failed, so that whoever waits for
// the outcome is not left hanging.
TEST_P(Refused, NothingOpensNothingIsCreditedAndTheCallerHearsFailed) {
    const CardRefusedCase& c = GetParam();
    // A static switch, so it has to be set before the event is raised.
    RdmHelper::isRdmEnabled = c.enabled;
    testing_support::LogCapture log;
    Raise(c.event);
    EXPECT_FALSE(Card());
    EXPECT_EQ(PayPal(), 0);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{"Failed"});
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(
    CashEvents, Refused,
    testing::Values(CardRefusedCase{"CashOutOff", false, "DirectPP", ""},
                    CardRefusedCase{"UnknownEvent", true, "NoSuchPP",
                                    "fail to pop.reason is:not found this event pop manager"},
                    CardRefusedCase{"ValueUnderACent", true, "CrumbPP", "value under a cent"}),
    testing_support::ByName());

TEST_F(CashEvents, TheDecisionIsLoggedWithTheEventCurrencyConditionAndWhetherItShows) {
    testing_support::LogCapture log;
    Raise("DoublePP");
    EXPECT_TRUE(log.Contains("showCollectWithEvent: eventName = DoublePP, currency = PayPal, condition = "
                             "doubleRule, canShow = True"));
}

// A second event while a card is up: direct and double are credited once with no card, ad is
// dropped, nopop as always; each caller hears at once.
TEST_F(CashEvents, ASecondEventWhileACardIsUp) {
    // This card's own 0.05 is credited on opening, before the loop, so the loop measures
    // differences and not totals.
    Raise("DirectPP");
    ASSERT_TRUE(Card());
    const struct {
        const char* event;
        double credited;
        const char* outcome;
    } cases[] = {{"AdPP", 0, "Failed"},
                 {"DirectPP", 0.05, "Paid"},
                 {"DoublePP", 0.05, "Paid"},
                 {"NopopPP", 0.05, "Paid"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const double before = PayPal();
        // Cleared for each event so that only its own answer is compared; the first card is still
        // open and has reported nothing yet.
        outcomes.clear();
        Raise(c.event);
        EXPECT_NEAR(PayPal() - before, c.credited, 1e-9);
        EXPECT_EQ(Outcomes(), std::vector<std::string>{c.outcome});
        EXPECT_EQ(videos.size(), 0u);
    }
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdNegative"));
    Seconds(1);
    // The last clear came before NopopPP, so the first Paid is that event's and the second belongs
    // to the card that was just collected.
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Paid", "Paid"}));
}

TEST_F(CashEvents, WithTheAdsRemovedClosingWithoutTheVideoShowsNoInterstitial) {
    // Set before the card opens; the close then goes straight through, and the caller still hears
    // Declined.
    IAPHelper::isPurchasedNoAds = true;
    Raise("AdPP");
    Seconds(3.6);
    ASSERT_TRUE(Click(Card()->gameObject(), "ButtonClose"));
    Seconds(1);
    EXPECT_TRUE(interstitials.empty());
    EXPECT_FALSE(Card());
    EXPECT_EQ(Outcomes(), std::vector<std::string>{"Declined"});
}

TEST_F(CashEvents, AFailedVideoLeavesTheCardAsItWasAndTheButtonAsksAgain) {
    Raise("AdPP");
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdPositive"));
    ASSERT_EQ(videos.size(), 1u);
    // A failed video decides nothing: no credit, no outcome, and the card stays. The button has to
    // be usable again, so the next press makes a second request, videos[1].
    videos[0].failed();
    Frames(2);
    ASSERT_TRUE(Card());
    EXPECT_EQ(PayPal(), 0);
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdPositive"));
    ASSERT_EQ(videos.size(), 2u);
    videos[1].success();
    Seconds(1);
    EXPECT_NEAR(PayPal(), 0.05, 1e-9);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{"Paid"});
}

// Each money button of the card, pressed twice (and the reward notice or the interstitial's end
// arriving twice): one credit, one collect action, one closed action.
TEST_F(CashEvents, DoubleTapsAndRepeatedNoticesPayOnceAndCloseOnce) {
    // The balance runs through all three rounds: 0.05 on opening plus 0.05 for the video makes
    // 0.10, the direct card brings 0.15, and the closed ad card adds nothing. Any repeated tap or
    // notice that paid again would shift every later total.
    Raise("DoublePP");
    PopupCardReward* card = Card();
    ASSERT_TRUE(card);
    ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdPositive"));
    ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdPositive"));
    ASSERT_EQ(videos.size(), 1u) << "one video for a double tap";
    videos[0].success();
    // The same notice a second time; had it paid again, the balance would be 0.15 instead of 0.10.
    videos[0].success();
    Seconds(3.6);
    card->onClickClose();
    card->onClickButtonCollect();
    Seconds(1);
    EXPECT_NEAR(PayPal(), 0.10, 1e-9);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{"Paid"});
    EXPECT_TRUE(interstitials.empty());

    Raise("DirectPP");
    card = Card();
    ASSERT_TRUE(card);
    ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdNegative"));
    ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdNegative"));
    Seconds(1);
    EXPECT_NEAR(PayPal(), 0.15, 1e-9);
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Paid", "Paid"}));

    Raise("AdPP");
    card = Card();
    ASSERT_TRUE(card);
    Seconds(3.6);
    ASSERT_TRUE(Click(card->gameObject(), "ButtonClose"));
    ASSERT_TRUE(Click(card->gameObject(), "ButtonClose"));
    ASSERT_EQ(interstitials.size(), 1u) << "one interstitial for a double close";
    interstitials[0]();
    interstitials[0]();
    // Calls the handler directly, as a late press on a card that is already closing; it must not
    // ask for another video.
    card->onClickButtonCollectAd();
    Seconds(1);
    // The one request is still that of the first round, since the list is never emptied.
    EXPECT_TRUE(videos.size() == 1u) << "no video asked for by a closed card";
    EXPECT_NEAR(PayPal(), 0.15, 1e-9);
    EXPECT_EQ(JournalCents("PayPal"), 15);
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"Paid", "Paid", "Declined"}));
}

// Reads the label just after opening and again once the count has run out. Both texts are compared
// exactly, size tags and spacing included.
TEST_F(CashEvents, TheAmountCountsUpFromZero) {
    Raise("DirectPP");
    PopupCardReward* card = Card();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->textAmount->text(), "+0<size=26> USD</size>");
    Seconds(1.7);
    EXPECT_EQ(card->textAmount->text(), "+0.05<size=26>USD</size>");
}

// creditsBefore sets the balance ahead of the event, and firstItemStatus is the stored state of
// the first PayPal item, where the table uses 1 for already ordered.
struct CardProgressCase {
    std::string name;
    std::string event;
    Currency currency;
    int firstItemStatus;
    int creditsBefore; // of $0.05 each
    bool shown;
};

class Progress : public CashEvents, public testing::WithParamInterface<CardProgressCase> {};

// The progress group shows only if the currency has items, the first is not yet ordered, and the
// balance including this event's credit is still under its $5.00.
TEST_P(Progress, TowardsTheFirstItemOnlyWhileItCanStillBeReached) {
    const CardProgressCase& c = GetParam();
    engine->securePrefs().SetInt("rdm_item_statusPayPal0", c.firstItemStatus);
    // These credits go straight to the ledger without Raise, so they open no card and leave
    // outcomes empty.
    for (int i = 0; i < c.creditsBefore; ++i)
        CashLedger::credit(RdmNS::RdmApi::ShowCollectWithEvent("PayPal", "NopopPP"), "NopopPP");
    Raise(c.event, std::nullopt, c.currency);
    PopupCardReward* card = Card();
    ASSERT_TRUE(card);
    Seconds(1);
    EXPECT_EQ(Shown(*card, "GroupAmountProgress"), c.shown);
    if (!c.shown) return;
    EXPECT_FLOAT_EQ(card->groupAmountProgress->alpha(), 1);
    // One more than creditsBefore, because the raised event has credited its own 0.05 by now. With
    // 98 before, that is 99 * 0.05 = 4.95: $0.05 left and the bar at 0.99.
    const double balance = 0.05 * (c.creditsBefore + 1);
    EXPECT_EQ(card->textProgress->text(), fmt::format("${:.2f} / $5.00", balance));
    EXPECT_EQ(card->textAmountLeft->text(),
              fmt::format("Collect another <color=#FFD026>${:.2f}</color> to exchange for gift cards!",
                          5 - balance));
    EXPECT_NEAR(card->sliderProgress->fillAmount(), balance / 5, 1e-6);
}

// The last two rows sit on either side of the limit: 98 credits plus this one make $4.95 and the
// group shows; 99 plus this one make exactly $5.00 and it is hidden.
INSTANTIATE_TEST_SUITE_P(
    CashEvents, Progress,
    testing::Values(CardProgressCase{"BelowTheFirstItem", "DirectPP", Currency::PayPal, 0, 0, true},
                    CardProgressCase{"FirstItemAlreadyOrdered", "DirectPP", Currency::PayPal, 1, 0, false},
                    CardProgressCase{"CurrencyWithoutItems", "DirectAM", Currency::Amazon, 0, 0, false},
                    CardProgressCase{"JustShortOfTheFirstItem", "DirectPP", Currency::PayPal, 0, 98, true},
                    CardProgressCase{"BalanceReachesTheFirstItem", "DirectPP", Currency::PayPal, 0, 99,
                                     false}),
    testing_support::ByName());

// The mirror of the PayPal look checked in the pick conditions: exactly one of the two currency
// nodes may show.
TEST_F(CashEvents, TheAmazonLookForAnAmazonEvent) {
    Raise("DirectAM", std::nullopt, Currency::Amazon);
    ASSERT_TRUE(Card());
    EXPECT_TRUE(Shown(*Card(), "NodeCurrencyNegative"));
    EXPECT_FALSE(Shown(*Card(), "NodeCurrencyPositive"));
}

// A double reward taken through the video flies its icons to the counter, which counts from the
// old balance up to the new one; closed without the video the counter counts up with no icons.
TEST_F(CashEvents, TheCounterCountsUpWithIconsInFlightOrWithout) {
    // Made before any event so that it starts from 0.00 and has an old balance to count from.
    UIDirectorCashPP& counter = MakePayPalCounter();
    EXPECT_EQ(counter.textValueUI->text(), "<size=30>$</size>0.00");
    Raise("DoublePP");
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdPositive"));
    videos[0].success();
    Seconds(0.3);
    EXPECT_GT(engine->world().FindObjectsOfType<CFxIcon>().size(), 5u) << "icons in flight";
    // The money is already credited at this point; only the label lags until the icons land.
    EXPECT_EQ(counter.textValueUI->text(), "<size=30>$</size>0.00") << "the count waits for the icons";
    Seconds(3);
    EXPECT_TRUE(engine->world().FindObjectsOfType<CFxIcon>().empty()) << "landed icons go";
    EXPECT_EQ(counter.textValueUI->text(), "<size=30>$</size>0.10");

    Raise("DoublePP");
    Seconds(3.6);
    ASSERT_TRUE(Click(Card()->gameObject(), "ButtonClose"));
    // Without the video only the opening 0.05 is added, taking the counter from 0.10 to 0.15.
    interstitials.at(0)();
    Seconds(0.8);
    EXPECT_TRUE(engine->world().FindObjectsOfType<CFxIcon>().empty());
    Seconds(1.5);
    EXPECT_EQ(counter.textValueUI->text(), "<size=30>$</size>0.15");
}

} // namespace
