// The coin exchange: what each offer shows, the exact balance it takes, the toast when short, and
// that a double tap on redeem exchanges once.

#include "PopupTestKit.h"

#include "app/popups/ItemNode.h"
#include "app/popups/PopupExchangeCoin.h"
#include "app/popups/Toast.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"

using namespace popup_testing;
using namespace Quorvin;

namespace {

// Drives the coin exchange popup through its redeem buttons and checks the coin balance, the
// stored balance and the cash events that follow. The fixture puts its own function in the static
// ItemExchangeCoin::collectCash; each call is recorded in handedOver and ended on the spot with
// answer, so a test decides the outcome before it taps. The coins and the hook are static and
// outlive a test, so the fixture sets them at both ends.
struct CashOut {
    Currency currency;
    std::string event;
};

class Exchange : public PopupWorld {
protected:
    std::vector<CashOut> handedOver;
    // Read when the hook is called, so a test may change it between taps.
    CashEventOutcome answer = CashEventOutcome::Paid;

    Exchange() {
        CoinHelper::coins = 0;
        ItemExchangeCoin::collectCash = [this](Currency c, std::string_view event,
                                               std::function<void(CashEventOutcome)> ended) {
            handedOver.push_back({c, std::string(event)});
            ended(answer);
        };
    }
    ~Exchange() override {
        // The hook holds this, so it must be emptied before the fixture is gone.
        ItemExchangeCoin::collectCash = nullptr;
        CoinHelper::coins = 0;
    }
    PopupExchangeCoin& OpenExchange() {
        PopupExchangeCoin* popup = global->openPopupInternal<PopupExchangeCoin>();
        EXPECT_NE(popup, nullptr);
        Frames(2);
        return *popup;
    }
    std::string ToastText() {
        // A hidden toast counts as no text, since its label may still hold an earlier message.
        return global->toast && global->toast->gameObject().activeSelf() ? global->toast->textMessage->text()
                                                                         : "";
    }
};

TEST_F(Exchange, EachOfferShowsItsCoinsItsCashAndTheMarkOfItsCurrency) {
    PopupExchangeCoin& popup = OpenExchange();
    ASSERT_EQ(popup.items.size(), 2u);
    const struct { bool payPal; } marks[] = {{true}, {false}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ItemExchangeCoin& item = *popup.items[i];
        EXPECT_EQ(item.textCoinAmount->text(), "100,000,000");
        EXPECT_EQ(item.textCashAmount->text(), "$10.00");
        EXPECT_EQ(item.nodeCashPPAM->positive->activeSelf(), marks[i].payPal);
        EXPECT_EQ(item.nodeCashPPAM->negative->activeSelf(), !marks[i].payPal);
        EXPECT_EQ(item.nodeLogoPPAM->positive->activeSelf(), marks[i].payPal);
        EXPECT_EQ(item.nodeLogoPPAM->negative->activeSelf(), !marks[i].payPal);
    }
}

TEST_F(Exchange, ExactlyTheOffersCoinsLeaveZeroAndADoubleTapExchangesOnce) {
    PopupExchangeCoin& popup = OpenExchange();
    // Twice the price of 100,000,000, so a second exchange could be paid for and lack of coins
    // cannot be what stops the double tap.
    CoinHelper::setCoins(engine->securePrefs(), 200000000);
    ASSERT_TRUE(Click(popup.gameObject(), "ButtonRedeem1"));
    Frames(6);
    ASSERT_TRUE(Click(popup.gameObject(), "ButtonRedeem1"));
    EXPECT_EQ(CoinHelper::coins, 100000000);
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0].currency, Currency::Amazon);
    EXPECT_EQ(handedOver[0].event, "ExchangeAM");
    // A second later the tap counts as a new one: 100,000,000 minus 100,000,000 leaves exactly 0.
    Frames(60);
    ASSERT_TRUE(Click(popup.gameObject(), "ButtonRedeem0"));
    EXPECT_EQ(CoinHelper::coins, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine->securePrefs().GetLong(CoinHelper::KEY_COINS, -1), 0) << "flushed at once";
    ASSERT_EQ(handedOver.size(), 2u);
    EXPECT_EQ(handedOver[1].event, "ExchangePP");
}

TEST_F(Exchange, OneCoinShortShowsTheToastAndTakesNothing) {
    PopupExchangeCoin& popup = OpenExchange();
    CoinHelper::setCoins(engine->securePrefs(), 99999999);
    ASSERT_TRUE(Click(popup.gameObject(), "ButtonRedeem0"));
    Frames(2);
    EXPECT_EQ(ToastText(), "Not enough coins");
    EXPECT_EQ(CoinHelper::coins, 99999999);
    EXPECT_TRUE(handedOver.empty());
}

// Coins are given back whenever the cash event pays nothing: the player turned the card down, the
// configuration refused, or (with the game's own cash events) cash-out is off.
TEST_F(Exchange, AnExchangeThatPaysNothingGivesTheCoinsBack) {
    PopupExchangeCoin& popup = OpenExchange();
    CoinHelper::setCoins(engine->securePrefs(), 100000000);
    // The second round can pay only if the first gave its coins back; otherwise its tap would find
    // 0 coins.
    for (CashEventOutcome outcome : {CashEventOutcome::Declined, CashEventOutcome::Failed}) {
        answer = outcome;
        ASSERT_TRUE(Click(popup.gameObject(), "ButtonRedeem0"));
        Frames(60);
        EXPECT_EQ(CoinHelper::coins, 100000000);
        EXPECT_EQ(engine->securePrefs().GetLong(CoinHelper::KEY_COINS, -1), 100000000);
    }
    // Two calls show that both taps got as far as the cash event, so the unchanged balance does
    // not come from a tap that was ignored.
    EXPECT_EQ(handedOver.size(), 2u);
    ItemExchangeCoin::collectCash = nullptr;
    ASSERT_TRUE(Click(popup.gameObject(), "ButtonRedeem1"));
    EXPECT_EQ(CoinHelper::coins, 100000000) << "cash-out is off in this test";
}

} // namespace
