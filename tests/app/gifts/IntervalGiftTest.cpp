// The level screen's gift boxes over the real reward service, popup shell and stores: the turns of
// the two boxes on the game's clock, one reward per appearance whatever the taps, the first gift of
// a currency presented as a plain collect until one has paid, and coins with cash-out off.
#include "GiftTestKit.h"

#include "app/gifts/IntervalGiftMeta.h"
#include "app/gifts/UIDirectorIntervalGift.h"
#include "app/popups/ItemNode.h"
#include "app/popups/PopupCoinReward.h"
#include "core/events/GameEvents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"
#include "support/ParamName.h"

#include <string>

namespace {

using namespace gift_testing;
using namespace Quorvin;
using Phase = IntervalGiftMeta::Phase;

// Drives the gift boxes through whole turns by stepping the engine and pressing their buttons,
// then checks phase, text, animations and balances. SetUp builds the meta on the level canvas; a
// test reaches either box through it, and its currentGift tells whose turn it is. A press hands
// the box over to a reward, and its turn then passes only once that reward is over or was
// declined, so the tests close the card or wait out the coin popup before they look at the other
// box. A box nobody presses leaves by the clock alone.
class GiftBoxes : public GiftWorld {
protected:
    IntervalGiftMeta* meta = nullptr;

    void SetUp() override {
        // No base SetUp is called here, so engine and levelCanvas have to exist once the
        // constructors have run. The coin total is static and outlives a fixture, hence the zero
        // here and again in the destructor.
        CoinHelper::coins = 0;
        meta = IntervalGiftMeta::Create(engine->world(), *levelCanvas);
        ASSERT_NE(meta, nullptr);
        // This frame already counts: 31 - 1/60 s leaves about 30.98, which is why a fresh box
        // reads 00:30 and not 00:31.
        Frames(1);
    }
    ~GiftBoxes() override { CoinHelper::coins = 0; }

    UIDirectorIntervalGift& PP() { return *meta->giftPP; }
    UIDirectorIntervalGift& AM() { return *meta->giftAM; }
    bool Current(UIDirectorIntervalGift& box) { return meta->currentGift.get() == &box; }
    static bool Visible(UIDirectorIntervalGift& box) { return box.gameObject().activeInHierarchy(); }
    // A missing animator reads as not playing, so an empty reference fails the expectation instead
    // of crashing the test.
    static bool Playing(const engine::Ref<engine::Animator>& animator, const char* state) {
        return animator && animator->IsPlaying(state);
    }
    // False for a node that is missing as well as for one hidden by itself or by a parent, so only
    // a true answer says that the node exists.
    static bool ShownIn(engine::GameObject& root, std::string_view name) {
        engine::GameObject* found = FindIn(root, name);
        return found && found->activeInHierarchy();
    }
    // Steps frames while `busy` holds, for at most `limit` seconds; false if it still holds.
    template <class Busy> bool StepWhile(Busy busy, double limit = 10) {
        // The default 10 s makes at most 600 frames. The check comes before the step, so a wait
        // that is already over costs no frame.
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            if (!busy()) return true;
            Frames(1);
        }
        // One more look, because the last frame stepped may be the one that ended it.
        return !busy();
    }
    // The ASSERT sits in a void helper, so a failed click marks the test as failed but leaves only
    // Press, not the test that called it.
    void Press(UIDirectorIntervalGift& box) { ASSERT_TRUE(Click(box.gameObject(), "ButtonGift")); }
    // From now to the next appearance of the other box: its own 31 + 21 s and the switch.
    void WaitOneTurn() { Seconds(IntervalGiftMeta::kClosedSeconds + IntervalGiftMeta::kOpenSeconds + 0.6); }
    // -1 stands for a key that was not written, which keeps it apart from a stored 0 or 1.
    int ForceDirect(Currency currency) {
        return engine->securePrefs().GetInt(IntervalGiftMeta::forceDirectKey(currency), -1);
    }
};

// Two turns of 31 + 21 + 0.5 = 52.5 s each: the first box opens at 31 s, starts to leave at 52 s,
// is replaced at 52.5 s and is back at 105 s. The checks sit about a tenth of a second from these
// edges, so a changed duration needs new waits here too.
TEST_F(GiftBoxes, TakeTurnsClosedThirtyOneSecondsOpenTwentyOneThenTheOtherBox) {
    ASSERT_TRUE(Current(PP()));
    EXPECT_TRUE(Visible(PP()));
    EXPECT_FALSE(Visible(AM())) << "one box at a time";
    EXPECT_EQ(meta->phase(), Phase::Closed);
    EXPECT_EQ(PP().textTime->text(), "00:30") << "whole seconds, from 31 down";
    EXPECT_TRUE(Playing(PP().animator, UIDirectorIntervalGift::TRIGGER_APPEAR));
    EXPECT_TRUE(Playing(PP().skeletonGraphic, UIDirectorIntervalGift::ANIM_CLOSE_IDLE));
    EXPECT_TRUE(ShownIn(PP().gameObject(), "NodeIconPositive")) << "cash-out on: the cash icon";

    Seconds(10.5);
    EXPECT_EQ(PP().textTime->text(), "00:20");
    Seconds(20.4); // 30.9 s
    EXPECT_EQ(meta->phase(), Phase::Closed);
    EXPECT_EQ(PP().textTime->text(), "00:00");
    Seconds(0.2); // 31.1 s
    EXPECT_EQ(meta->phase(), Phase::Open);
    EXPECT_TRUE(Playing(PP().animator, UIDirectorIntervalGift::TRIGGER_OPEN));
    EXPECT_TRUE(Playing(PP().skeletonGraphic, UIDirectorIntervalGift::ANIM_OPEN));
    // The loop is queued behind the opening clip, so it has to be playing a second later without a
    // press or a change of phase.
    EXPECT_EQ(PP().skeletonGraphic->queued(), UIDirectorIntervalGift::ANIM_OPEN_IDLE);
    // The open phase counts down its own 21 s: 0.1 s in, 20.9 s are left.
    EXPECT_EQ(PP().textTime->text(), "00:20");
    Seconds(1);
    EXPECT_TRUE(Playing(PP().skeletonGraphic, UIDirectorIntervalGift::ANIM_OPEN_IDLE))
        << "the open loop follows";

    Seconds(20); // 52.1 s
    EXPECT_EQ(meta->phase(), Phase::Switching);
    EXPECT_TRUE(Playing(PP().animator, UIDirectorIntervalGift::TRIGGER_DISAPPEAR));
    EXPECT_TRUE(Playing(PP().skeletonGraphic, UIDirectorIntervalGift::ANIM_CLOSE_IDLE));
    EXPECT_TRUE(Current(PP())) << "the other box comes half a second later";
    Seconds(0.5); // 52.6 s
    ASSERT_TRUE(Current(AM()));
    EXPECT_TRUE(Visible(AM()));
    EXPECT_FALSE(Visible(PP()));
    EXPECT_EQ(meta->phase(), Phase::Closed);
    EXPECT_EQ(AM().textTime->text(), "00:30");
    EXPECT_TRUE(Playing(AM().animator, UIDirectorIntervalGift::TRIGGER_APPEAR));

    Seconds(52.5); // 105.1 s: round again
    EXPECT_TRUE(Current(PP()));
    EXPECT_EQ(meta->phase(), Phase::Closed);
    EXPECT_EQ(OpenedChests(), 0) << "boxes nobody pressed count no chest";
    EXPECT_DOUBLE_EQ(PayPal(), 0);
}

TEST_F(GiftBoxes, ADoubleTapPaysOnceCountsOneChestAndTheTurnPassesWhenTheCardCloses) {
    Seconds(2);
    Press(PP());
    Press(PP());
    Frames(1);
    Press(PP());
    EXPECT_EQ(OpenedChests(), 1);
    EXPECT_EQ(meta->phase(), Phase::Rewarding);
    ASSERT_TRUE(Card());
    // Longer than the 52 s an unpressed box gets, so a countdown still running under the card
    // would have passed the turn.
    Seconds(60);
    EXPECT_TRUE(Current(PP())) << "the box waits for its reward, however long it is up";
    EXPECT_EQ(meta->phase(), Phase::Rewarding);
    Press(PP());
    EXPECT_EQ(OpenedChests(), 1) << "a tap while its card is up";

    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdNegative"));
    ASSERT_TRUE(StepWhile([&] { return meta->phase() == Phase::Rewarding; }));
    EXPECT_EQ(meta->phase(), Phase::Switching);
    EXPECT_FALSE(Card());
    Press(PP()); // on the box going away: the same appearance
    Seconds(1.5);
    EXPECT_TRUE(Current(AM()));
    EXPECT_FALSE(Card());
    EXPECT_NEAR(PayPal(), 0.05, 1e-9);
    EXPECT_EQ(JournalCents("PayPal"), 5);
    EXPECT_EQ(OpenedChests(), 1);
}

// The mark is kept per currency, so PayPal's stored 1 does not cost Amazon its plain collect.
// Money and mark come at different moments: the 0.05 is there as soon as the card opens, the mark
// only after the card has been closed.
TEST_F(GiftBoxes, TheFirstGiftOfEachCurrencyIsAPlainCollectAndLaterOnesFollowTheConfiguration) {
    EXPECT_EQ(ForceDirect(Currency::PayPal), -1);
    Press(PP());
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->condition, RdmNS::PickCondition::direct) << "the configuration says ad";
    EXPECT_NEAR(PayPal(), 0.05, 1e-9) << "a plain collect is credited at once";
    EXPECT_EQ(ForceDirect(Currency::PayPal), -1) << "not stored while its card is still up";
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdNegative"));
    // Covers the card's closing and the 0.5 s switch, so the mark is stored and the other box is
    // up when the test goes on.
    Seconds(1.5);
    EXPECT_EQ(ForceDirect(Currency::PayPal), 1);

    ASSERT_TRUE(Current(AM()));
    Press(AM());
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->condition, RdmNS::PickCondition::direct) << "Amazon's first gift too";
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdNegative"));
    Seconds(1.5);
    EXPECT_EQ(ForceDirect(Currency::Amazon), 1);
    EXPECT_NEAR(Amazon(), 0.03, 1e-9);

    ASSERT_TRUE(Current(PP()));
    Press(PP());
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->condition, RdmNS::PickCondition::ad) << "a later PayPal gift asks for the video";
    EXPECT_NEAR(PayPal(), 0.05, 1e-9) << "nothing before the video";
}

TEST_F(GiftBoxes, AFirstGiftTheServiceDeclinedKeepsItsPlainCollectForTheNextOne) {
    // The reward service is not open at the press: nothing can pay.
    RdmNS::RdmSdk::rdmStatus = RdmNS::RdmStatus::RDM_CLOSE;
    Press(PP());
    Frames(1);
    EXPECT_FALSE(Card());
    EXPECT_EQ(ForceDirect(Currency::PayPal), -1);
    EXPECT_EQ(meta->phase(), Phase::Switching) << "the turn passes at once";
    // The press counts the chest, not the payment: the declined gift makes 1 and the paid one
    // below makes 2.
    EXPECT_EQ(OpenedChests(), 1);
    RdmNS::RdmSdk::rdmStatus = RdmNS::RdmStatus::RDM_OPEN;

    Seconds(0.6);
    ASSERT_TRUE(Current(AM()));
    // Amazon's box is left unpressed and goes by the clock after 52.5 s, so this wait ends shortly
    // after PayPal's next turn has begun.
    WaitOneTurn();
    ASSERT_TRUE(Current(PP()));
    Press(PP());
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->condition, RdmNS::PickCondition::direct) << "still the first PayPal gift";
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdNegative"));
    Seconds(1);
    EXPECT_EQ(ForceDirect(Currency::PayPal), 1);
    EXPECT_EQ(OpenedChests(), 2);
}

TEST_F(GiftBoxes, AFirstGiftPaidAfterTheLevelScreenIsGoneIsStillRemembered) {
    Press(PP());
    ASSERT_TRUE(Card());
    // From here on meta points to a destroyed object, so the rest of the test uses only the card,
    // the engine and the static key.
    engine->world().Destroy(meta->gameObject());
    Frames(2);
    ASSERT_TRUE(Click(Card()->gameObject(), "NodeCollectAdNegative"));
    Seconds(1.5);
    EXPECT_FALSE(Card());
    EXPECT_EQ(ForceDirect(Currency::PayPal), 1);
    // Read back from the store's file, as the next launch would.
    engine::PrefStores reopened = engine::OpenPrefStores(dir.Path());
    // The default is 0 here, so a mark that never reached the file would fail.
    EXPECT_EQ(reopened.secure->GetInt(IntervalGiftMeta::forceDirectKey(Currency::PayPal), 0), 1);
}

TEST_F(GiftBoxes, WithCashOutOffABoxPaysTwentyToOneHundredNinetyNineCoinsOnce) {
    // Cash-out goes off while the first box is up, as the flag's recomputation announces it.
    RdmHelper::isRdmEnabled = false;
    Tessal::GameCore::EventManager::TriggerEvent(Tessal::GameCore::RdmStatusChangedEvent{});
    // The boxes alternate, so six rounds give each of them three turns and check the amount six
    // times.
    for (int round = 0; round < 6; ++round) {
        UIDirectorIntervalGift& box = *meta->currentGift;
        ASSERT_EQ(meta->phase(), Phase::Closed) << "round " << round;
        EXPECT_TRUE(ShownIn(box.gameObject(), "NodeIconNegative")) << "the coin icon";
        const int64_t before = CoinHelper::coins;
        Press(box);
        Press(box);
        // No frame has been stepped since the taps, so the coins have to be credited by the press
        // itself and not when the popup ends. The check after the popup compares with this amount
        // again.
        const int64_t paid = CoinHelper::coins - before;
        EXPECT_GE(paid, IntervalGiftMeta::kCoinsMin) << "round " << round;
        EXPECT_LE(paid, IntervalGiftMeta::kCoinsMax) << "round " << round;
        EXPECT_EQ(engine->securePrefs().GetLong(CoinHelper::KEY_COINS, 0), CoinHelper::coins) << "stored";
        EXPECT_EQ(OpenedChests(), round + 1);
        EXPECT_FALSE(Card()) << "no cash card with cash-out off";
        EXPECT_TRUE(global->isAlreadyShown<PopupCoinReward>());
        // The coin popup counts and closes; then the turn passes.
        ASSERT_TRUE(StepWhile([&] { return meta->currentGift.get() == &box; })) << "round " << round;
        EXPECT_FALSE(global->isAlreadyShown<PopupCoinReward>());
        EXPECT_EQ(CoinHelper::coins - before, paid) << "paid once, round " << round;
    }
    EXPECT_EQ(ForceDirect(Currency::PayPal), -1) << "coins are not the first cash gift";
    EXPECT_EQ(ForceDirect(Currency::Amazon), -1);
}

struct TimeCase {
    const char* name;
    double seconds;
    const char* shown;
};

class CountdownText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(CountdownText, ShowsWholeMinutesAndSeconds) {
    EXPECT_EQ(UIDirectorIntervalGift::formatTime(GetParam().seconds), GetParam().shown);
}

// Fractions are cut off, not rounded: 75.5 s counts as 75 s, 1 min 15 s. 3661 s is 1 h 1 min 1 s
// and keeps only 01:01, and -3 is held at zero.
INSTANTIATE_TEST_SUITE_P(Times, CountdownText,
                         ::testing::Values(TimeCase{"Start", 31, "00:31"},
                                           TimeCase{"JustUnder", 30.99, "00:30"},
                                           TimeCase{"OverAMinute", 75.5, "01:15"},
                                           TimeCase{"HoursAreDropped", 3661, "01:01"},
                                           TimeCase{"Zero", 0, "00:00"}, TimeCase{"Negative", -3, "00:00"}),
                         testing_support::ByName{});

} // namespace
