// The cash-out list and its popups driven as a player does: both currencies, the way in from the
// balance counters, the first visit's hint, the account popup and its answer coming after the
// popup has gone, the pre-order request, a delivery video, double taps, and that every opening
// reads the stores afresh.

#include "CashOutListKit.h"

#include "app/cash/UIDirectorCash.h"
#include "app/popups/PopupExchangeCoin.h"
#include "core/events/GameEvents.h"
#include "meta/CoinHelper.h"
#include "platform/Links.h"
#include "support/LogCapture.h"

using namespace Quorvin;
using namespace std::chrono_literals;

namespace {

using cash_testing::CashOutListWorld;

class CashOutFlows : public CashOutListWorld {
protected:
    // Holds the orders' answers for the test to give.
    void HoldOrders() { web->hold = true; }
    bool AnswerOrder(const char* json) {
        return web->ReplyTo(
            "/submitV2_1",
            engine::WebReply{200, RdmNS::RdmBase::AesEncryptorBase64(json, cash_testing::CashTestKey()), {}});
    }
    size_t OrdersSent() const {
        size_t n = 0;
        for (const engine::WebRequest& r : web->requests)
            n += r.url.ends_with("/submitV2_1") ? 1 : 0;
        return n;
    }
    PopupInputEmail& OpenAccountPopup(PopupCashOut& list, int row) {
        EXPECT_TRUE(Click(list.rows[row]->gameObject(), "ButtonRedeem"));
        Frames(2);
        PopupInputEmail* popup = Shown<PopupInputEmail>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Where the hint's finger points (the top of its picture), and a button's centre, in UI space.
    static engine::Vec2 FingerTip(PopupCashOut& list) {
        const engine::ui::Rect r = engine::ui::RectTransformOf(*list.tutorialFinger).UiBounds();
        return {r.center().x, r.max().y};
    }
    static engine::Vec2 ButtonCentre(engine::GameObject& root, std::string_view name) {
        return engine::ui::RectTransformOf(*FindIn(root, name)).UiBounds().center();
    }
    static void ExpectPointsAt(engine::Vec2 tip, engine::Vec2 button) {
        EXPECT_NEAR(tip.x, button.x + PopupCashOut::kFingerOffset.x, 0.5f);
        EXPECT_NEAR(tip.y, button.y + PopupCashOut::kFingerOffset.y, 0.5f);
    }
    // Types the account twice and presses Go.
    void SubmitAccount(PopupInputEmail& popup, std::string_view account, std::string_view confirmation) {
        Type(popup.gameObject(), "InputEmail", account);
        Type(popup.gameObject(), "InputConfirmEmail", confirmation);
        Click(popup.gameObject(), "ButtonGo");
    }
    // An animated popup takes half a second to close, and goes at the end of that frame.
    void CloseAndWait(Popup& popup) {
        popup.Close();
        Seconds(0.6);
        Frames(1);
    }
    void StartPreOrder(int index, int baseline) {
        CashOutHelper::setDateStartOrder(Secure(), Currency::PayPal, index);
        CashOutHelper::setWatchedAdsOnStartOrder(Secure(), Currency::PayPal, index, baseline);
        CashOutHelper::setRdmItemStatus(Secure(), Currency::PayPal, index, RdmItemStatus::PreOrder);
    }
};

constexpr const char* kAccepted = R"({"isSuccess":true,"data":{"reviewId":"r-77","timestamp":1790000000}})";
constexpr const char* kRefused = R"({"isSuccess":false,"msg":"closed today"})";

struct IntroHeard : Tessal::GameCore::EventListener<Tessal::GameCore::Intro24hAMEvent> {
    int times = 0;
    IntroHeard() { Tessal::GameCore::EventManager::AddListener<Tessal::GameCore::Intro24hAMEvent>(this); }
    void OnEvent(Tessal::GameCore::Intro24hAMEvent) override { ++times; }
};

TEST_F(CashOutFlows, EachCurrencyListsItsItemsTitleAndCash) {
    Pay("PayPal", 1234.5);
    Pay("Amazon", 0.25);
    PopupCashOut& payPal = OpenList(Currency::PayPal);
    EXPECT_EQ(payPal.rows.size(), 2u);
    EXPECT_EQ(TextIn(payPal.gameObject(), "TextMyCash"),
              "My cash <color=#FFDA28><size=56>1,234.50</size></color> USD");
    EXPECT_TRUE(FindIn(payPal.gameObject(), "NodeTitlePositive")->activeSelf());
    EXPECT_EQ(TextIn(payPal.rows[1]->gameObject(), "RedeemAmount"), "$10");
    CloseAndWait(payPal);
    PopupCashOut& amazon = OpenList(Currency::Amazon);
    ASSERT_EQ(amazon.rows.size(), 1u);
    EXPECT_EQ(TextIn(amazon.gameObject(), "TextMyCash"),
              "My cash <color=#FFDA28><size=56>0.25</size></color> USD");
    EXPECT_TRUE(FindIn(amazon.gameObject(), "NodeTitleNegative")->activeSelf());
    EXPECT_EQ(amazon.rows[0]->rdmItem.name, "amazon_5");
}

// The 24-hour card has its place at the top while that order is under way, and none otherwise.
TEST_F(CashOutFlows, TheTwentyFourHourCardSitsOnTopOnlyWhileThatOrderIsUnderWay) {
    std::vector<Currency> asked;
    PopupCashOut::add24hCard = [&](engine::Transform& content, Currency currency) {
        asked.push_back(currency);
        engine::ui::CreateElement(engine->world(), "Card24h", &content);
    };
    const struct {
        Rdm24hStatus state;
        bool card;
    } cases[] = {{Rdm24hStatus::NotStarted, false}, {Rdm24hStatus::Redeem, false},
                 {Rdm24hStatus::Pending, true},     {Rdm24hStatus::Processing, true},
                 {Rdm24hStatus::Login, true},       {Rdm24hStatus::Successful, true},
                 {Rdm24hStatus::Disappeared, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        asked.clear();
        CashOutHelper::setRdm24hStatus(Secure(), Currency::Amazon, c.state);
        PopupCashOut& list = OpenList(Currency::Amazon);
        EXPECT_EQ(asked.size(), c.card ? 1u : 0u);
        const auto& children = list.contentLayout->transform().children();
        ASSERT_FALSE(children.empty());
        EXPECT_EQ(children.front()->gameObject().name() == "Card24h", c.card);
        CloseAndWait(list);
    }
}

TEST_F(CashOutFlows, TheCountersOpenTheirListAndOnlyThePayPalListAsksForTheAmazonIntroduction) {
    IntroHeard heard;
    UIDirectorCashPP& counter = MakePayPalCounter();
    counter.onClickButtonCashOutPP();
    Frames(2);
    PopupCashOut* list = Shown<PopupCashOut>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currency, Currency::PayPal);
    EXPECT_EQ(heard.times, 0);
    CloseAndWait(*list);
    EXPECT_EQ(heard.times, 1) << "closing the PayPal list";
    openCashOutList(Currency::Amazon);
    Frames(2);
    ASSERT_NE(Shown<PopupCashOut>(), nullptr);
    EXPECT_EQ(Shown<PopupCashOut>()->currency, Currency::Amazon);
    CloseAndWait(*Shown<PopupCashOut>());
    EXPECT_EQ(heard.times, 1) << "closing the Amazon list raises nothing";
}

TEST_F(CashOutFlows, ThePayPalHintShowsHalfASecondInOnTheFirstVisitOnlyAndGoesAtTheFirstPress) {
    PopupCashOut& first = OpenList(Currency::PayPal);
    EXPECT_EQ(engine->prefs().GetInt(PopupCashOut::kTutorialKey, 0), 1);
    EXPECT_FALSE(first.tutorialText);
    Seconds(0.5);
    ASSERT_TRUE(first.tutorialText);
    ASSERT_TRUE(first.tutorialFinger);
    EXPECT_EQ(first.panel->transform().children()[1], &first.tutorialText->transform()) << "second child";
    ExpectPointsAt(FingerTip(first), ButtonCentre(first.rows[0]->gameObject(), "ButtonRedeem"));
    Click(first.rows[0]->gameObject(), "ButtonRedeem");
    Frames(1);
    EXPECT_FALSE(first.tutorialText);
    EXPECT_FALSE(first.tutorialFinger);
    CloseAndWait(first);
    PopupCashOut& again = OpenList(Currency::PayPal);
    Seconds(1);
    EXPECT_FALSE(again.tutorialText) << "once only";
    CloseAndWait(again);
    engine->prefs().DeleteKey(PopupCashOut::kTutorialKey);
    PopupCashOut& amazon = OpenList(Currency::Amazon);
    Seconds(1);
    EXPECT_FALSE(amazon.tutorialText) << "the Amazon list has no hint";
}

TEST_F(CashOutFlows, TheAccountPopupRefusesBadAccountsWithTheirToasts) {
    Pay("PayPal", 5);
    PopupCashOut& list = OpenList(Currency::PayPal);
    PopupInputEmail& popup = OpenAccountPopup(list, 0);
    EXPECT_EQ(TextIn(popup.gameObject(), "TextAmount"), "$5.00");
    EXPECT_EQ(TextIn(popup.gameObject(), "TextAsk"),
              "This gift card is ready, please input your PayPal account");
    const struct {
        const char* account;
        const char* confirmation;
        const char* toast;
    } refused[] = {{"ab", "ab", "Please input a valid account"},
                   {"abc", "abd", "The confirmation account is not correct"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.account);
        SubmitAccount(popup, r.account, r.confirmation);
        Frames(1);
        EXPECT_EQ(ToastText(), r.toast);
        EXPECT_FALSE(popup.isRedeemed);
    }
    EXPECT_EQ(OrdersSent(), 0u);
}

// The popup closes half a second after Go, long before the answer; the accepted order still moves
// the row to Delivery, lowers the balance and rewrites the list's cash, and the logs never hold the
// whole account.
TEST_F(CashOutFlows, AnAcceptedOrderIsAppliedAfterItsPopupHasGoneAndGoActsOnce) {
    Pay("PayPal", 12);
    HoldOrders();
    PopupCashOut& list = OpenList(Currency::PayPal);
    PopupInputEmail& popup = OpenAccountPopup(list, 1);
    engine::Ref<PopupInputEmail> handle = popup.Self<PopupInputEmail>();
    testing_support::LogCapture log;
    SubmitAccount(popup, "abc", "abc");
    Click(popup.gameObject(), "ButtonGo");
    Frames(3);
    Click(popup.gameObject(), "ButtonGo");
    EXPECT_EQ(OrdersSent(), 1u) << "one order, whatever the taps";
    Seconds(1.1);
    EXPECT_FALSE(handle) << "closed and gone before the server answered";
    EXPECT_EQ(list.rows[1]->shown(), RdmItemStatus::Redeem) << "nothing moves before the acceptance";

    ASSERT_TRUE(AnswerOrder(kAccepted));
    Frames(1);
    EXPECT_EQ(list.rows[1]->shown(), RdmItemStatus::Delivery);
    EXPECT_EQ(TextIn(list.rows[1]->gameObject(), "DeliveryVideos"), "0/3");
    EXPECT_DOUBLE_EQ(PayPal(), 2);
    EXPECT_EQ(TextIn(list.gameObject(), "TextMyCash"),
              "My cash <color=#FFDA28><size=56>2.00</size></color> USD");
    EXPECT_TRUE(log.Contains("send review success: r-77, time = 1790000000"));
    EXPECT_TRUE(log.Contains("a***(3 characters)"));
    EXPECT_EQ(OrdersSent(), 1u);
}

TEST_F(CashOutFlows, ARefusedOrderShowsItsToastAfterThePopupHasGoneAndTheItemStaysToRedeem) {
    Pay("PayPal", 5);
    HoldOrders();
    PopupCashOut& list = OpenList(Currency::PayPal);
    PopupInputEmail& popup = OpenAccountPopup(list, 0);
    SubmitAccount(popup, "player@mail.com", "player@mail.com");
    Seconds(1);
    EXPECT_EQ(Shown<PopupInputEmail>(), nullptr);
    testing_support::LogCapture log;
    ASSERT_TRUE(AnswerOrder(kRefused));
    Frames(1);
    EXPECT_EQ(ToastText(), "Redeem failed: review is not pass right now.closed today");
    EXPECT_TRUE(log.Contains("send review fail:"));
    EXPECT_FALSE(log.Contains("player@mail.com"));
    EXPECT_EQ(list.rows[0]->shown(), RdmItemStatus::Redeem);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::Redeem);
    EXPECT_DOUBLE_EQ(PayPal(), 5);
    // A new popup is a new order: the old one's use does not carry over.
    PopupInputEmail& next = OpenAccountPopup(list, 0);
    EXPECT_FALSE(next.isRedeemed);
    EXPECT_EQ(next.inputEmail->text(), "") << "nothing typed is kept";
}

// An answer arriving after the whole list has gone is applied to the stores all the same.
TEST_F(CashOutFlows, AnAnswerAfterTheListClosedStillMovesTheOrder) {
    Pay("PayPal", 5);
    HoldOrders();
    PopupCashOut& list = OpenList(Currency::PayPal);
    PopupInputEmail& popup = OpenAccountPopup(list, 0);
    SubmitAccount(popup, "abc", "abc");
    Seconds(1);
    CloseAndWait(list);
    ASSERT_EQ(Shown<PopupCashOut>(), nullptr);
    ASSERT_TRUE(AnswerOrder(kAccepted));
    Frames(1);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::Delivery);
    EXPECT_EQ(OpenList(Currency::PayPal).rows[0]->shown(), RdmItemStatus::Delivery);
}

TEST_F(CashOutFlows, TheRequestWantsFiftyVideosThenStartsTheLoginAndActsOnce) {
    StartPreOrder(0, 10);
    WatchVideos(59);
    PopupCashOut& list = OpenList(Currency::PayPal);
    Click(list.rows[0]->gameObject(), "ButtonRequest");
    Frames(2);
    PopupOrderRequest* popup = Shown<PopupOrderRequest>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextIn(popup->gameObject(), "TextAmount"), "$5.00");
    EXPECT_EQ(TextIn(popup->gameObject(), "TextFillAmount"), "49 / 50");
    EXPECT_EQ(TextIn(popup->gameObject(), "TextWatchAd"),
              "Watch <color=#ffffff><size=38>50</size></color> videos to apply directly without waiting");
    EXPECT_EQ(TextIn(popup->gameObject(), "TextIntro"),
              "The daily limit is 30 orders. All orders have been sent out today and will be reset in "
              "<color=#FF4A32><size=44>72h 00m 00s</size></color>");
    Click(popup->gameObject(), "ButtonRequest");
    Frames(1);
    EXPECT_EQ(ToastText(),
              "All orders have been sent out today\nWatch 50 videos to apply directly without waiting");
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::PreOrder);

    WatchVideos(1);
    Seconds(1); // the popup's own clock ticks; the request reads the videos afresh
    engine::Ref<PopupOrderRequest> handle = popup->Self<PopupOrderRequest>();
    Click(popup->gameObject(), "ButtonRequest");
    Click(popup->gameObject(), "ButtonRequest");
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::Login);
    EXPECT_EQ(CashOutHelper::getDayCountLoggedInStatusLogin(Secure(), Currency::PayPal, 0), 1);
    EXPECT_TRUE(handle) << "it closes half a second later";
    Seconds(1.1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(list.rows[0]->shown(), RdmItemStatus::Login) << "the row evaluated again when it closed";
    EXPECT_EQ(engine::ui::RectTransformOf(list.rows[0]->gameObject()).sizeDelta().y,
              ILvCashOut::kLoginHeight);
    EXPECT_EQ(TextIn(list.rows[0]->gameObject(), "LoginAsk"),
              "Login in 5 days: <color=#FF8362><size=44>1/5</size></color>");
    EXPECT_TRUE(CashOutHelper::canIntroduce24hAM(engine->prefs()));
}

// Left open past the pre-order's end, the popup sends the item back to Redeem and redraws; a
// Request then, even with the videos, never makes it Login.
TEST_F(CashOutFlows, ARequestPopupLeftOpenPastThePreOrderNeverRequestsARedeemItem) {
    At(now - 72h + 3s, [&] { StartPreOrder(0, 0); });
    WatchVideos(50);
    PopupCashOut& list = OpenList(Currency::PayPal);
    Click(list.rows[0]->gameObject(), "ButtonRequest");
    Frames(2);
    PopupOrderRequest* popup = Shown<PopupOrderRequest>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(TextIn(popup->gameObject(), "TextIntro").find("00h 00m 03s"), std::string::npos);
    now += 4s;
    Seconds(1.1);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::Redeem);
    EXPECT_NE(TextIn(popup->gameObject(), "TextIntro").find("00h 00m 00s"), std::string::npos) << "redrawn";
    Click(popup->gameObject(), "ButtonRequest");
    Seconds(1);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::Redeem);
    EXPECT_EQ(Shown<PopupOrderRequest>(), nullptr) << "nothing left to request: it closed";
    EXPECT_EQ(list.rows[0]->shown(), RdmItemStatus::Redeem);
}

// The same between two ticks: the request reads the state as of now, not as the popup last drew it.
TEST_F(CashOutFlows, ARequestJustPastThePreOrderBeforeTheCountdownTicksIsNotTaken) {
    At(now - 72h + 1s, [&] { StartPreOrder(0, 0); });
    WatchVideos(50);
    PopupCashOut& list = OpenList(Currency::PayPal);
    Click(list.rows[0]->gameObject(), "ButtonRequest");
    Frames(2);
    ASSERT_NE(Shown<PopupOrderRequest>(), nullptr);
    now += 2s;
    Click(Shown<PopupOrderRequest>()->gameObject(), "ButtonRequest");
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 0), RdmItemStatus::Redeem);
}

TEST_F(CashOutFlows, ADeliveryVideoFillsTheBarThenMovesTheOrderAndADoubleTapAsksOnce) {
    CashOutHelper::setDataOnRedeemAnItem(Secure(), Currency::PayPal, 1, 0);
    WatchVideos(2);
    PopupCashOut& list = OpenList(Currency::PayPal);
    ILvCashOut& row = *list.rows[1];
    ASSERT_EQ(row.shown(), RdmItemStatus::Delivery);
    EXPECT_EQ(TextIn(row.gameObject(), "DeliveryVideos"), "2/3");
    Click(row.gameObject(), "ButtonWatch");
    Click(row.gameObject(), "ButtonWatch");
    ASSERT_EQ(rowVideos.size(), 1u);
    rowVideos[0].failed();
    EXPECT_EQ(row.shown(), RdmItemStatus::Delivery) << "a failed video changes nothing";
    Seconds(1);
    Click(row.gameObject(), "ButtonWatch");
    ASSERT_EQ(rowVideos.size(), 2u);
    WatchVideos(1); // the gateway counts the video before it reports success
    rowVideos[1].success();
    rowVideos[1].success();
    Seconds(0.25);
    EXPECT_EQ(row.shown(), RdmItemStatus::Delivery) << "while the bar fills";
    EXPECT_GT(FillIn(row.gameObject(), "DeliveryBarFill"), 0.67f);
    EXPECT_LT(FillIn(row.gameObject(), "DeliveryBarFill"), 1.0f);
    Seconds(0.35);
    EXPECT_EQ(row.shown(), RdmItemStatus::PreOrder);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(Secure(), Currency::PayPal, 1), RdmItemStatus::PreOrder);
}

TEST_F(CashOutFlows, ADeliveryCountdownThatEndsWhileShownSendsTheRowBackToRedeem) {
    At(now - 24h + 2s, [&] { CashOutHelper::setDataOnRedeemAnItem(Secure(), Currency::PayPal, 0, 0); });
    PopupCashOut& list = OpenList(Currency::PayPal);
    ILvCashOut& row = *list.rows[0];
    EXPECT_EQ(TextIn(row.gameObject(), "DeliveryTimeLeft"), "00:00:02");
    now += 1s;
    Seconds(1);
    EXPECT_EQ(TextIn(row.gameObject(), "DeliveryTimeLeft"), "00:00:01");
    now += 1s;
    Seconds(1);
    EXPECT_EQ(row.shown(), RdmItemStatus::Redeem);
}

// Nothing is kept from one opening to the next: a change in the stores while the list is closed
// shows at the next opening.
TEST_F(CashOutFlows, EveryOpeningReadsTheStoresAfresh) {
    PopupCashOut& first = OpenList(Currency::PayPal);
    EXPECT_EQ(first.rows[0]->shown(), RdmItemStatus::Redeem);
    CloseAndWait(first);
    CashOutHelper::setDateRedeemed(Secure(), Currency::PayPal, 0);
    CashOutHelper::setRdmItemStatus(Secure(), Currency::PayPal, 0, RdmItemStatus::Congrats);
    Pay("PayPal", 3);
    PopupCashOut& second = OpenList(Currency::PayPal);
    EXPECT_EQ(second.rows[0]->shown(), RdmItemStatus::Congrats);
    EXPECT_EQ(TextIn(second.gameObject(), "TextMyCash"),
              "My cash <color=#FFDA28><size=56>3.00</size></color> USD");
}

// The offer says $10; what the exchange pays is the reward configuration's $0.05 for its event.
TEST_F(CashOutFlows, TheCoinExchangePaysWhatTheConfigurationGivesItsEventNotTheOffersFigure) {
    CoinHelper::setCoins(Secure(), 100000000);
    PopupExchangeCoin* exchange = global->openPopupInternal<PopupExchangeCoin>();
    ASSERT_NE(exchange, nullptr);
    Frames(2);
    EXPECT_EQ(TextIn(exchange->gameObject(), "TextCash0"), "$10.00");
    ASSERT_TRUE(Click(exchange->gameObject(), "ButtonRedeem0"));
    Frames(2);
    PopupCardReward* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->amount, 0.05);
    EXPECT_EQ(CoinHelper::coins, 0);
    ASSERT_TRUE(Click(card->gameObject(), "NodeCollectAdNegative"));
    Seconds(1);
    EXPECT_DOUBLE_EQ(PayPal(), 0.05);
    EXPECT_EQ(JournalCents("PayPal"), 5);
}

// A double tap on each button that opens something opens it once, and a popup closed twice tells
// its row once.
TEST_F(CashOutFlows, DoubleTapsOnTheRowsAndPopupsActOnce) {
    std::vector<std::string> opened;
    Links::install([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Pay("PayPal", 5);
    StartPreOrder(1, 0);
    PopupCashOut& list = OpenList(Currency::PayPal);
    ILvCashOut& redeem = *list.rows[0];
    Click(redeem.gameObject(), "ButtonRedeem");
    Click(redeem.gameObject(), "ButtonRedeem");
    Frames(2);
    EXPECT_EQ(engine->world().FindObjectsOfType<PopupInputEmail>().size(), 1u);
    PopupInputEmail& email = *Shown<PopupInputEmail>();
    Click(email.gameObject(), "TextTerms");
    Click(email.gameObject(), "TextTerms");
    EXPECT_EQ(opened, std::vector<std::string>{"https://lotusgem.example/cash-out-terms"});
    // The row re-reads its order when the popup has closed: once, however often it was closed.
    CashOutHelper::setDataOnRedeemAnItem(Secure(), Currency::PayPal, 0, Counter());
    Click(email.gameObject(), "ButtonClose");
    Click(email.gameObject(), "ButtonClose");
    Seconds(0.6);
    Frames(1);
    EXPECT_EQ(redeem.shown(), RdmItemStatus::Delivery);
    EXPECT_TRUE(engine->world().FindObjectsOfType<PopupInputEmail>().empty());

    ILvCashOut& request = *list.rows[1];
    Click(request.gameObject(), "ButtonRequest");
    Click(request.gameObject(), "ButtonRequest");
    Frames(2);
    EXPECT_EQ(engine->world().FindObjectsOfType<PopupOrderRequest>().size(), 1u);
    Links::install(nullptr);
}

// With the 24-hour card on top, the hint points at the card's button, the first thing to press.
TEST_F(CashOutFlows, WithTheTwentyFourHourCardTheHintPointsAtTheCardsButton) {
    PopupCashOut::add24hCard = [&](engine::Transform& content, Currency) {
        engine::ui::RectTransform& card = engine::ui::CreateElement(engine->world(), "Card24h", &content);
        card.SetSizeDelta({900, 700});
        engine::ui::RectTransform& watch = engine::ui::CreateElement(engine->world(), "CardWatch", card);
        watch.SetSizeDelta({300, 100});
        watch.SetAnchoredPosition({200, -250});
        watch.gameObject().AddComponent<engine::ui::Button>();
    };
    CashOutHelper::setRdm24hStatus(Secure(), Currency::PayPal, Rdm24hStatus::Pending);
    PopupCashOut& list = OpenList(Currency::PayPal);
    Seconds(0.5);
    ASSERT_TRUE(list.tutorialFinger);
    ExpectPointsAt(FingerTip(list), ButtonCentre(list.gameObject(), "CardWatch"));
}

} // namespace
