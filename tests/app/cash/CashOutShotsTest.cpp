// The cash-out screens in the running game with the embedded reward server, as review pictures in
// build/screenshots/cashout/: each currency's list with its rows in every state, the account popup
// refusing an account, the pre-order request and the coin exchange.

#include "../RunningGame.h"

#include "app/cash/ILvCashOut.h"
#include "app/cash/PopupCashOut.h"
#include "app/cash/PopupInputEmail.h"
#include "app/cash/PopupOrderRequest.h"
#include "app/cash/UIDirectorCoin.h"
#include "app/level/CointMeta.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupExchangeCoin.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutClock.h"
#include "cashout/CashOutHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/render/Graphics.h"
#include "engine/ui/InputField.h"
#include "meta/CoinHelper.h"
#include "rdm/RdmApi.h"

#include <gtest/gtest.h>

using namespace Quorvin;
using namespace std::chrono_literals;

namespace {

// Drives the whole game instead of a bare world: states are written straight into its stores, a
// list is opened over them, and a picture is taken once the frames have run. Tests close a list
// before rewriting its states and open it again to show them.
class CashOutShots : public ::testing::Test {
protected:
    // Declared before `app`, so the directory is still there when the game is destroyed.
    testing_support::TempDir data{"cash-out-shots"};
    std::unique_ptr<GameApp> app;
    CashOutClock::TimePoint now = std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + 12h;

    void SetUp() override {
        CommandLine line = game_app_testing::HeadlessLine(data.Path(), 5);
        // Only the frames shot are drawn.
        line.noDraw = true;
        app = std::make_unique<GameApp>(line);
        CashOutClock::set([this] { return now; });
        // Cash-out opens while frames run, so the loop steps until the flag turns true and gives
        // up after 900 frames.
        for (int i = 0; i < 900 && !RdmHelper::isRdmEnabled; ++i)
            Frames(1);
        // A fatal failure here skips the test body, but `TearDown` still runs.
        ASSERT_TRUE(RdmHelper::isRdmEnabled) << "the embedded reward server opens cash-out";
    }
    void TearDown() override {
        // The game goes first, while the clock hook it may still read is in place; the hook
        // captures this fixture and is emptied next.
        app.reset();
        CashOutClock::set(nullptr);
        // The flag is static. Left true, it would end the next test's waiting loop before its own
        // game had opened cash-out.
        RdmHelper::isRdmEnabled = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->engine().StepFixed();
    }
    engine::PrefStore& Secure() { return app->engine().securePrefs(); }
    void Shot(const char* file) {
        auto& graphics = app->engine().Service<engine::Graphics>();
        // Drawing is switched on for a single stepped frame, so the picture shows the current
        // state, and off again for the frames between shots.
        graphics.drawEveryFrame = true;
        Frames(1);
        game_app_testing::ReviewShot(app->engine(), std::filesystem::path("cashout") / file);
        graphics.drawEveryFrame = false;
    }
    void Pay(const char* currency, double dollars) {
        RdmNS::CanShowResult result;
        result.currency = currency;
        result.canShow = true;
        result.value = dollars;
        ASSERT_TRUE(CashLedger::credit(result, "test_cash"));
    }
    void Status(Currency c, int index, RdmItemStatus status) {
        CashOutHelper::setRdmItemStatus(Secure(), c, index, status);
    }
    void Delivery(Currency c, int index) {
        const auto kept = now;
        // Goes back 1h - 23min - 5s = 36min 55s, to 11:23:05, so the 24-hour countdown reads
        // 23:23:05.
        now -= 1h - 23min - 5s;
        CashOutHelper::setDataOnRedeemAnItem(Secure(), c, index, RdmNS::RdmApi::GetShowAdNumber());
        now = kept;
        // The counter is shared by all rows, so these seven also count for rows set up earlier.
        // Likewise a `PreOrder` after this call adds its twelve, and this delivery then stands at
        // 19.
        for (int i = 0; i < 7; ++i)
            RdmNS::RdmApi::IncShowAdNumber();
    }
    void PreOrder(Currency c, int index) {
        const auto kept = now;
        // Five hours into the order, leaving 67 of the 72.
        now -= 5h;
        CashOutHelper::setDateStartOrder(Secure(), c, index);
        now = kept;
        // The starting count is taken before the loop, so the twelve videos belong to this order.
        CashOutHelper::setWatchedAdsOnStartOrder(Secure(), c, index, RdmNS::RdmApi::GetShowAdNumber());
        for (int i = 0; i < 12; ++i)
            RdmNS::RdmApi::IncShowAdNumber();
        Status(c, index, RdmItemStatus::PreOrder);
    }
    void Login(Currency c, int index) {
        CashOutHelper::setDayCountLoggedInStatusLogin(Secure(), c, index, 2);
        CashOutHelper::setLastDateLoggedInStatusLogin(Secure(), c, index);
        CashOutHelper::setWatchedAdsOnStartStatusLogin(Secure(), c, index,
                                                       RdmNS::RdmApi::GetShowAdNumber() - 6);
        // The status goes in last, once the day, date and video count it relies on are stored.
        Status(c, index, RdmItemStatus::Login);
    }
    void Congrats(Currency c, int index) {
        // Dated now, so the row is fresh and stays well inside its fifteen days.
        CashOutHelper::setDateRedeemed(Secure(), c, index);
        Status(c, index, RdmItemStatus::Congrats);
    }
    template <class T> T* Shown() {
        CanvasGlobal* global = CanvasGlobal::instance();
        if (!global->isAlreadyShown<T>()) return nullptr;
        return global->GOCache.at(PopupTypeName(typeid(T)))->template GetComponent<T>();
    }
    // May return null, so callers assert on it. The sixty frames let the list settle before it is
    // read or shot.
    PopupCashOut* OpenList(Currency c) {
        PopupCashOut* list = openCashOutList(c);
        Frames(60);
        return list;
    }
    void Close(Popup* popup) {
        // The pointer is not used after this; tests take a new one from `OpenList`. The forty
        // frames let the popup go before the next one opens.
        popup->Close();
        Frames(40);
    }
};

TEST_F(CashOutShots, EachCurrencysListInEveryRowState) {
    Pay("PayPal", 12.34);
    Pay("Amazon", 3.5);
    // Row 0 gets no state of its own and so stays at Redeem, with the balance on its bar.
    Delivery(Currency::PayPal, 1);
    PreOrder(Currency::PayPal, 2);
    PopupCashOut* list = OpenList(Currency::PayPal);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows.size(), 3u);
    EXPECT_EQ(list->rows[0]->shown(), RdmItemStatus::Redeem);
    EXPECT_EQ(list->rows[1]->shown(), RdmItemStatus::Delivery);
    EXPECT_EQ(list->rows[2]->shown(), RdmItemStatus::PreOrder);
    EXPECT_TRUE(list->tutorialText) << "the first visit's hint";
    Shot("paypal-redeem-delivery-preorder.png");
    Close(list);

    // The same three rows get new states while the list is closed; the next opening reads them
    // afresh.
    Login(Currency::PayPal, 0);
    Congrats(Currency::PayPal, 1);
    Status(Currency::PayPal, 2, RdmItemStatus::Disappeared);
    list = OpenList(Currency::PayPal);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows[0]->shown(), RdmItemStatus::Login);
    EXPECT_EQ(list->rows[1]->shown(), RdmItemStatus::Congrats);
    // A disappeared row keeps its place in `rows`; only its object is switched off.
    EXPECT_FALSE(list->rows[2]->gameObject().activeSelf());
    Shot("paypal-login-congrats.png");
    Close(list);

    Delivery(Currency::Amazon, 1);
    PreOrder(Currency::Amazon, 2);
    list = OpenList(Currency::Amazon);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows[0]->shown(), RdmItemStatus::Redeem);
    Shot("amazon-redeem-delivery-preorder.png");
    Close(list);

    // Row 2 is not rewritten here, so its order from the block above is still in the store for
    // this picture.
    Login(Currency::Amazon, 0);
    Congrats(Currency::Amazon, 1);
    list = OpenList(Currency::Amazon);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows[0]->shown(), RdmItemStatus::Login);
    Shot("amazon-login-congrats.png");
}

TEST_F(CashOutShots, TheAccountPopupWithARefusalTheOrderRequestAndTheCoinExchange) {
    for (const Currency c : {Currency::PayPal, Currency::Amazon}) {
        const std::string name = c == Currency::PayPal ? "paypal" : "amazon";
        SCOPED_TRACE(name);
        // The balance has to cover row 0's price, since Redeem opens the account popup only then
        // and otherwise shows a toast.
        Pay(c == Currency::PayPal ? "PayPal" : "Amazon", 10);
        // Gives row 1 the pre-order state that the request button further down needs.
        PreOrder(c, 1);
        PopupCashOut* list = OpenList(c);
        ASSERT_NE(list, nullptr);
        list->rows[0]->onClickButtonRedeem();
        Frames(40);
        PopupInputEmail* email = Shown<PopupInputEmail>();
        ASSERT_NE(email, nullptr);
        // Both fields get the same text, so the refusal is about the account itself and not a
        // mismatch between the two.
        email->inputEmail->SetText("ab");
        email->inputConfirmEmail->SetText("ab");
        email->onClickButtonGo();
        Frames(20);
        Shot(("account-refused-" + name + ".png").c_str());
        // The popup on top closes before the list under it.
        Close(email);
        Close(list);

        // The earlier list was closed, so its rows are not reused.
        list = OpenList(c);
        ASSERT_NE(list, nullptr);
        list->rows[1]->onClickButtonRequestOrder();
        Frames(60);
        ASSERT_NE(Shown<PopupOrderRequest>(), nullptr);
        Shot(("order-request-" + name + ".png").c_str());
        Close(Shown<PopupOrderRequest>());
        Close(list);
    }

    // Written straight to the store, so both coin displays are told to refresh before the exchange
    // is opened and shot.
    CoinHelper::setCoins(Secure(), 123456789);
    CointMeta::refreshAll();
    UIDirectorCoin::refreshAll();
    ASSERT_NE(CanvasGlobal::instance()->openPopupInternal<PopupExchangeCoin>(), nullptr);
    Frames(40);
    Shot("coin-exchange.png");
}

} // namespace
