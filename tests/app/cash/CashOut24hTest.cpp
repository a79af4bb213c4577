// The 24-hour cash-out's screens over the real redemption SDK, stores and cash journal: the card
// in every state, the redeem window, the cash-out and account popups, the way in from the
// balance counters and the Amazon introduction. Time is the scripted cash-out clock.

#include "CashTestKit.h"

#include "app/cash/CashOutWayIn.h"
#include "app/cash/Item24hProgress.h"
#include "app/cash/ItemCashOut24h.h"
#include "app/cash/Popup24hCashOut.h"
#include "app/cash/PopupInputEmail24h.h"
#include "app/cash/PopupRedeem24h.h"
#include "app/cash/Redeem24hAMMeta.h"
#include "app/cash/TutorialCard.h"
#include "app/popups/ItemNode.h"
#include "app/popups/Toast.h"
#include "cashout/CashOutClock.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "cashout/ServerTimeHelper.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "support/ParamName.h"

#include <array>
#include <chrono>

using namespace Quorvin;
using namespace std::chrono_literals;
using H = Quorvin::CashOutHelper;

namespace {

// Checks the 24-hour cash-out by writing a phase, its start date and its video baseline into the
// stores, opening the card or a popup, and reading back both the texts and the stored phase. Two
// clocks run apart: the cash-out rules read the scripted time, while animations and periodic
// refreshes advance with engine frames, so a test that lets a window run out has to move both.
// Videos, the cash-out list and the server's answers are held or recorded by the fixture, which
// lets a test answer late, or after the asking screen has gone. The phases run from redeem through
// pending, processing and login to successful, and then the card disappears.
constexpr CashOutClock::TimePoint kNow{std::chrono::sys_days{std::chrono::June / 15 / 2026} + 12h};
// High enough that each case can set its baseline in the past: the largest, 150 videos, still
// leaves 300 - 150 = 150.
constexpr int kCounter = 300; // videos watched in all before each test

// A cash world with a scripted clock, a video counter well under way and the card's and popups'
// videos and the orders' answers held for the test.
class CashOut24h : public cash_testing::CashWorld {
protected:
    // One request for a video, kept with both its answers. Nothing plays: the test calls one of
    // them at the moment it wants to check.
    struct CardVideo {
        std::string placement;
        std::function<void()> success, failed;
    };
    // The clock installed below reads this member at each call, so assigning it moves the
    // cash-out's time at once, without any frame passing.
    CashOutClock::TimePoint now = kNow;
    std::vector<CardVideo> cardVideos;
    std::vector<Currency> listsOpened;

    // The clock, the hooks and the automatic reopening are static, so they are set for each test
    // and taken back in the destructor.
    CashOut24h() {
        CashOutClock::set([this] { return now; });
        ServerTimeHelper::reset();
        for (int i = 0; i < kCounter; ++i)
            RdmNS::RdmApi::IncShowAdNumber();
        // Stands in for the video gateway and does not count the video. A test that reports
        // success has to raise the counter itself first.
        ItemCashOut24h::showRewardedVideo = [this](std::string_view placement, std::function<void()> success,
                                                   std::function<void()> failed) {
            cardVideos.push_back({std::string(placement), std::move(success), std::move(failed)});
        };
        // Records the currency and opens nothing, so a test can tell which way was taken without
        // building the list.
        CashOutWayIn::openList = [this](Currency currency) -> Popup* {
            listsOpened.push_back(currency);
            return nullptr;
        };
        Redeem24hAMMeta::autoShow24hAM = true;
    }
    // The hooks and the clock capture this fixture; left in place they would point to a destroyed
    // object when the next test runs.
    ~CashOut24h() override {
        ItemCashOut24h::showRewardedVideo = nullptr;
        CashOutWayIn::openList = nullptr;
        CashOutClock::set(nullptr);
        Redeem24hAMMeta::autoShow24hAM = true;
    }

    engine::PrefStore& secure() { return engine->securePrefs(); }
    engine::PrefStore& plain() { return engine->prefs(); }
    static int Counter() { return RdmNS::RdmApi::GetShowAdNumber(); }
    // A setter that writes "now" run at another moment.
    template <class F> void At(CashOutClock::TimePoint when, F write) {
        // The setters take no date, so the clock is moved for the write and put back after it. A
        // write at now - 24h + 2s leaves a window with two seconds to run.
        const auto kept = now;
        now = when;
        write();
        now = kept;
    }
    void Credit(Currency currency, double dollars) {
        RdmNS::CanShowResult r;
        r.currency = currency == Currency::PayPal ? "PayPal" : "Amazon";
        r.canShow = true;
        r.value = dollars;
        ASSERT_TRUE(CashLedger::credit(r, "Test"));
    }
    // Gives the card a canvas of its own as parent; destroying that parent removes the card and
    // everything made with it.
    ItemCashOut24h& MakeCard() {
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine->world(), "ListCanvas", 100);
        ItemCashOut24h* card = ItemCashOut24h::Create(engine->world(), canvas.transform());
        EXPECT_NE(card, nullptr);
        return *card;
    }
    // Null when the popup is not on screen. The cache can still hold a closed popup, so it is
    // asked for the component only after the shown check.
    template <class T> T* Shown() {
        if (!global->isAlreadyShown<T>()) return nullptr;
        return global->GOCache.at(PopupTypeName(typeid(T)))->GetComponent<T>();
    }
    // A hidden toast counts as no message, so the text of an earlier one is not taken for a new
    // one.
    std::string ToastText() const {
        return global->toast && global->toast->gameObject().activeSelf() ? global->toast->textMessage->text()
                                                                         : std::string();
    }
    // A missing element comes back as a text that names it, for example "(no text
    // StatusPendingCount)", so the comparison fails with a readable reason instead of a null
    // access.
    static std::string TextIn(engine::GameObject& root, std::string_view name) {
        engine::GameObject* found = FindIn(root, name);
        auto* text = found ? found->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "(no text " + std::string(name) + ")";
    }
    // Replaces the whole content of the field, so it can be called again on the same popup with
    // another account.
    static void Type(engine::GameObject& root, std::string_view name, std::string_view text) {
        engine::GameObject* found = FindIn(root, name);
        ASSERT_NE(found, nullptr) << name;
        found->GetComponent<engine::ui::InputField>()->SetText(text);
    }
    // The reward server's answer to an order: accepted with a review id, or refused.
    static engine::WebReply OrderAnswer(bool accepted) {
        // Both answers travel with status 200: acceptance or refusal is told by isSuccess inside
        // the body. The msg of a refusal ends up in the toast.
        const std::string json =
            accepted ? R"({"isSuccess":true,"data":{"reviewId":"r-1","timestamp":1781524800}})"
                     : R"({"isSuccess":false,"msg":"limit reached"})";
        // The body is encrypted with the test world's key, because the real SDK code decrypts it
        // on the way in.
        return engine::WebReply{
            200, RdmNS::RdmBase::AesEncryptorBase64(json, cash_testing::CashTestKey()), {}};
    }
};

// --- The card in every state ---------------------------------------------------------------------

enum class Step { Off, Blinking, Done };

// Lets a failed comparison print a word instead of a bare enum value.
std::string StepName(Step s) {
    return s == Step::Off ? "off" : s == Step::Blinking ? "blinking" : "done";
}

// A visible done icon wins over a blink still running; a marker with neither is off. A marker may
// have no done icon, hence the null check.
Step StepOf(const Item24hProgress& marker) {
    if (marker.iconDone && marker.iconDone->activeSelf()) return Step::Done;
    if (marker.blinking()) return Step::Blinking;
    return Step::Off;
}

// The first fields are written to the stores before the card is filled, the rest is what must come
// out. The two differ when filling the card moves the phase on.
struct CardCase {
    const char* name;
    Rdm24hStatus stored;
    std::chrono::seconds age; // of the stored phase's window
    int videos;               // since the phase's baseline
    int loginDays;
    // What the card shows.
    bool hasCard;
    // Expected of the store as well as of the card, since a phase that moves on is written back.
    Rdm24hStatus shown;
    float slider;
    std::array<Step, 3> steps;
    // Also the prefix of the names inside that view: "StatusPending" leads to "StatusPendingCount"
    // and "StatusPendingAsk".
    const char* view;  // the one view shown
    // An empty count or ask means that the text is not checked for this case.
    const char* count; // its video count
    const char* ask;
    // Compared for Pending and Processing, the two phases that run against a 24-hour window.
    const char* time; // the time text of the step under way
    // Which of the two watch buttons must ask for a video when both are clicked.
    bool pendingActs, processingActs;
};

constexpr const char* kAsk100 =
    "You Mush Watch <color=#FF8362><size=44>100</size></color> videos to activate order";
constexpr const char* kAsk80 =
    "Watch <color=#E06354><size=48>80</size></color> videos to apply directly without waiting";
constexpr Step O = Step::Off, B = Step::Blinking, D = Step::Done;

// The cases sit on the edges of the rules. Pending 1 hour old with 100 videos moves to Processing,
// with a new 24:00:00 window and the count back at 0 / 80. Pending 24 hours old starts again even
// with 150 videos: the end of the time comes before the count. Processing with 80 moves to Login
// on day 1 of 5. Login with 14 videos reads 10/10, as the count is capped. Successful is still
// shown at exactly 15 days and gone an hour later.
const CardCase kCardCases[] = {
    {"PendingWaitsForVideos",
     Rdm24hStatus::Pending,
     1h,
     30,
     0,
     true,
     Rdm24hStatus::Pending,
     0.02f,
     {B, O, O},
     "StatusPending",
     "30 / 100",
     kAsk100,
     "Order Delivery Time: <size=40><color=#A63B4D>23:00:00</color></size>",
     true,
     false},
    {"PendingWithItsVideosGoesProcessing",
     Rdm24hStatus::Pending,
     1h,
     100,
     0,
     true,
     Rdm24hStatus::Processing,
     0.5f,
     {D, B, O},
     "StatusProcessing",
     "0 / 80",
     kAsk80,
     "Order Delivery Time: <size=40><color=#A63B4D>24:00:00</color></size>",
     false,
     true},
    {"PendingOverRestartsWithNoVideos",
     Rdm24hStatus::Pending,
     24h,
     150,
     0,
     true,
     Rdm24hStatus::Pending,
     0.02f,
     {B, O, O},
     "StatusPending",
     "0 / 100",
     kAsk100,
     "Order Delivery Time: <size=40><color=#A63B4D>24:00:00</color></size>",
     true,
     false},
    {"ProcessingShownNeedsEighty",
     Rdm24hStatus::Processing,
     2h,
     25,
     0,
     true,
     Rdm24hStatus::Processing,
     0.5f,
     {D, B, O},
     "StatusProcessing",
     "25 / 80",
     kAsk80,
     "Order Delivery Time: <size=40><color=#A63B4D>22:00:00</color></size>",
     false,
     true},
    {"ProcessingWithEightyGoesLogin",
     Rdm24hStatus::Processing,
     2h,
     80,
     0,
     true,
     Rdm24hStatus::Login,
     0.5f,
     {D, D, O},
     "StatusLogin",
     "0/10",
     "Login in 5 days: <color=#FF8362><size=44>1/5</size></color>",
     "",
     false,
     false},
    {"LoginCountsTheDay",
     Rdm24hStatus::Login,
     0s,
     14,
     3,
     true,
     Rdm24hStatus::Login,
     0.5f,
     {D, D, O},
     "StatusLogin",
     "10/10",
     "Login in 5 days: <color=#FF8362><size=44>3/5</size></color>",
     "",
     false,
     false},
    {"LoginFiveDaysTenVideosIsSuccessful",
     Rdm24hStatus::Login,
     0s,
     10,
     5,
     true,
     Rdm24hStatus::Successful,
     1.0f,
     {D, D, D},
     "StatusCongrats",
     "",
     "",
     "",
     false,
     false},
    {"SuccessfulShownFifteenDays",
     Rdm24hStatus::Successful,
     15 * 24h,
     0,
     0,
     true,
     Rdm24hStatus::Successful,
     1.0f,
     {D, D, D},
     "StatusCongrats",
     "",
     "",
     "",
     false,
     false},
    {"SuccessfulGoneAfterFifteenDays",
     Rdm24hStatus::Successful,
     15 * 24h + 1h,
     0,
     0,
     false,
     Rdm24hStatus::Disappeared,
     0,
     {O, O, O},
     "",
     "",
     "",
     "",
     false,
     false},
    {"RedeemHasNoCard",
     Rdm24hStatus::Redeem,
     0s,
     0,
     0,
     false,
     Rdm24hStatus::Redeem,
     0,
     {O, O, O},
     "",
     "",
     "",
     "",
     false,
     false},
    {"NotStartedHasNoCard",
     Rdm24hStatus::NotStarted,
     0s,
     0,
     0,
     false,
     Rdm24hStatus::NotStarted,
     0,
     {O, O, O},
     "",
     "",
     "",
     "",
     false,
     false},
};

class CashOut24hCard : public CashOut24h, public testing::WithParamInterface<CardCase> {};

// Both currencies run one after the other in the same world, so a value stored for PayPal that
// leaked into Amazon, or a card that mixed up its icon, would show in the second pass.
TEST_P(CashOut24hCard, ShowsItsStateAndOnlyItsButtonActs) {
    const CardCase& c = GetParam();
    for (const Currency currency : {Currency::PayPal, Currency::Amazon}) {
        SCOPED_TRACE(currency == Currency::PayPal ? "PayPal" : "Amazon");
        H::setRdm24hStatus(secure(), currency, c.stored);
        H::setAmountCashOut24h(secure(), currency, 1234.5);
        // With the counter at 300 and 30 videos wanted, the baseline is 270 and the card reads 30
        // / 100.
        const int baseline = Counter() - c.videos;
        // Moves the clock back by the case's age for the start dates alone; the card is then
        // filled at the present time. One hour of age leaves 23:00:00.
        At(now - c.age, [&] {
            H::setDateStartPending24h(secure(), currency);
            H::setDateStartProcessing24h(secure(), currency);
            H::setDateStartSuccessful24h(secure(), currency);
        });
        H::setWatchedAdsOnStart24hPending(secure(), currency, baseline);
        H::setWatchedAdsOnStart24hProcessing(secure(), currency, baseline);
        H::setWatchedAdsOnStartStatusLogin24h(secure(), currency, baseline);
        // Written at the present time, outside the block above, so today's login is already
        // counted and the stored 3 stays 3 instead of becoming 4.
        H::setLastDateLoggedInStatusLogin24h(secure(), currency);
        H::setDayCountLoggedInStatusLogin24h(secure(), currency, c.loginDays);

        ItemCashOut24h& card = MakeCard();
        // Filling the card applies the phase rule first, then tells whether there is anything to
        // show. The store is read after it for that reason.
        EXPECT_EQ(card.setData(currency), c.hasCard);
        EXPECT_EQ(H::getRdm24hStatus(secure(), currency), c.shown);
        EXPECT_EQ(card.gameObject().activeSelf(), c.hasCard);
        if (c.hasCard) {
            // The amount has a thousands separator and no padded decimals: 1234.5 becomes
            // $1,234.5, unlike the popups, which write two decimals.
            EXPECT_EQ(card.textAmount->text(), "$1,234.5");
            EXPECT_EQ(card.nodeIconPPAM->positive->activeSelf(), currency == Currency::PayPal);
            EXPECT_FLOAT_EQ(card.progressSlider->fillAmount(), c.slider);
            const std::array<Step, 3> steps = {StepOf(*card.itemProgressPending),
                                               StepOf(*card.itemProgressProcessing),
                                               StepOf(*card.itemProgressSuccessful)};
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(StepName(steps[i]), StepName(c.steps[i])) << "step " << i;
            // Exactly the named view may be active; the other three must be off, so a view left on
            // from another phase fails here.
            for (const char* view : {"StatusPending", "StatusProcessing", "StatusLogin", "StatusCongrats"})
                EXPECT_EQ(FindIn(card.gameObject(), view)->activeSelf(), std::string_view(view) == c.view)
                    << view;
            // The normal progress side is shown in all phases but Login, which has a progress
            // display of its own.
            EXPECT_EQ(card.nodeProgressNormal_Login->positive->activeSelf(), c.shown != Rdm24hStatus::Login);
            const std::string prefix = c.view;
            if (*c.count) {
                EXPECT_EQ(TextIn(card.gameObject(), prefix + "Count"), c.count);
            }
            if (*c.ask) {
                EXPECT_EQ(TextIn(card.gameObject(), prefix + "Ask"), c.ask);
            }
            // Login and Successful have no countdown, so they leave this null and the time text is
            // not looked at.
            Item24hProgress* underWay = c.shown == Rdm24hStatus::Pending ? card.itemProgressPending.get()
                                        : c.shown == Rdm24hStatus::Processing
                                            ? card.itemProgressProcessing.get()
                                            : nullptr;
            if (underWay) {
                EXPECT_TRUE(underWay->textOrderTime->gameObject().activeSelf());
                EXPECT_EQ(underWay->textOrderTime->text(), c.time);
            }
            EXPECT_EQ(card.textOutOrder->gameObject().activeSelf(), c.shown == Rdm24hStatus::Processing);
            if (c.shown == Rdm24hStatus::Processing) {
                EXPECT_EQ(
                    card.textOutOrder->text(),
                    "All orders have been sent out today and your order will be reset in 24h or you can "
                    "watch 80 videos to apply directly without waiting");
            }
        }
        // Both buttons are clicked in every case, also when their view or the whole card is
        // hidden, and the results of the clicks are ignored: what counts is which videos were
        // asked for.
        cardVideos.clear();
        Click(card.gameObject(), "StatusPendingWatch");
        Click(card.gameObject(), "StatusProcessingWatch");
        std::vector<std::string> expected;
        if (c.pendingActs) expected.push_back("24h_pending");
        if (c.processingActs) expected.push_back("24h_processing");
        std::vector<std::string> asked;
        for (const CardVideo& v : cardVideos)
            asked.push_back(v.placement);
        // Compares the whole list, so a button that asks twice fails as well as one that asks in
        // the wrong phase.
        EXPECT_EQ(asked, expected);
        // Removed at once, so the second currency starts without the first card and its running
        // countdown.
        engine->world().DestroyImmediate(card.transform().parent()->gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(States, CashOut24hCard, testing::ValuesIn(kCardCases), testing_support::ByName{});

// The step under way blinks: opaque, clear 0.8 s later, opaque again 0.8 s after that.
TEST_F(CashOut24h, TheStepUnderWayBlinksAndTheCountdownRestartsTheWindowAtZero) {
    H::setRdm24hStatus(secure(), Currency::PayPal, Rdm24hStatus::Pending);
    // The window started 24 hours less two seconds ago, so moving the clock by two seconds ends
    // it.
    At(now - 24h + 2s, [&] { H::setDateStartPending24h(secure(), Currency::PayPal); });
    H::setWatchedAdsOnStart24hPending(secure(), Currency::PayPal, Counter() - 40);
    ItemCashOut24h& card = MakeCard();
    ASSERT_TRUE(card.setData(Currency::PayPal));
    engine::ui::Image& blink = *card.itemProgressPending->nodeComplete;
    EXPECT_NEAR(blink.color().a, 1.0f, 0.05f);
    // Advances frames while the scripted clock stands still: the blink moves, but the window does
    // not come closer to its end.
    Seconds(0.4);
    EXPECT_NEAR(blink.color().a, 0.5f, 0.1f);
    Seconds(0.4);
    EXPECT_NEAR(blink.color().a, 0.0f, 0.1f);
    Seconds(0.8);
    EXPECT_NEAR(blink.color().a, 1.0f, 0.1f);
    // After 1.6 seconds of frames the count is untouched, 300 - 260 = 40, which shows that nothing
    // has restarted the window yet.
    EXPECT_EQ(TextIn(card.gameObject(), "StatusPendingCount"), "40 / 100");
    // Two seconds on the clock end the window: the card runs the rule again, which starts a new one.
    now += 2s;
    // The clock alone changes nothing on screen; frames have to pass for the card to look at it
    // again.
    Seconds(1.1);
    EXPECT_EQ(card.itemProgressPending->textOrderTime->text(),
              "Order Delivery Time: <size=40><color=#A63B4D>24:00:00</color></size>");
    EXPECT_EQ(TextIn(card.gameObject(), "StatusPendingCount"), "0 / 100");
    // The restart moves the baseline up to the counter, so the 40 videos of the old window are
    // lost: 300 - 300 = 0.
    EXPECT_EQ(H::getWatchedAdsOnStart24hPending(secure(), Currency::PayPal), Counter());
}

// A video watched from the processing view needs 20, not 80; its answer is applied even when the
// card has gone by then, and a second tap while the video plays asks for nothing more.
TEST_F(CashOut24h, AProcessingVideoFinishesAtTwentyEvenWhenTheCardHasGone) {
    H::setRdm24hStatus(secure(), Currency::Amazon, Rdm24hStatus::Processing);
    H::setDateStartProcessing24h(secure(), Currency::Amazon);
    // The baseline is 300 - 18 = 282. The first video makes 19, one short of 20, and the second
    // makes 20.
    H::setWatchedAdsOnStart24hProcessing(secure(), Currency::Amazon, Counter() - 18);
    ItemCashOut24h& card = MakeCard();
    ASSERT_TRUE(card.setData(Currency::Amazon));
    card.onClickButtonWatchAdProcessing();
    card.onClickButtonWatchAdProcessing();
    ASSERT_EQ(cardVideos.size(), 1u);
    RdmNS::RdmApi::IncShowAdNumber(); // the gateway counts the video before its success
    cardVideos[0].success();
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::Amazon), Rdm24hStatus::Processing);
    // The view goes on showing 80 as its goal although a video watched from here completes the
    // phase at 20.
    EXPECT_EQ(TextIn(card.gameObject(), "StatusProcessingCount"), "19 / 80");
    card.onClickButtonWatchAdProcessing();
    ASSERT_EQ(cardVideos.size(), 2u);
    // The card is gone before its video is answered, so the answer has to work on the stores
    // without touching the card.
    engine->world().DestroyImmediate(card.transform().parent()->gameObject());
    // Counted before the success is reported; the other way round the rule would still see 19 and
    // leave the phase as it is.
    RdmNS::RdmApi::IncShowAdNumber();
    cardVideos[1].success();
    // Goes straight to Successful and skips the login phase that 80 videos reached by waiting
    // would lead to.
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::Amazon), Rdm24hStatus::Successful);
}

// A second tap acts on nothing: the card's pending video is asked for once, an account popup
// confirmed once keeps its first account whatever is typed after, the redeem window asks for one
// account popup, and the tutorial ends once.
TEST_F(CashOut24h, ASecondTapOnEachButtonDoesNothingMore) {
    H::setRdm24hStatus(secure(), Currency::PayPal, Rdm24hStatus::Pending);
    H::setDateStartPending24h(secure(), Currency::PayPal);
    ItemCashOut24h& card = MakeCard();
    ASSERT_TRUE(card.setData(Currency::PayPal));
    Click(card.gameObject(), "StatusPendingWatch");
    Click(card.gameObject(), "StatusPendingWatch");
    EXPECT_EQ(cardVideos.size(), 1u);
    // A failure has to release the button, otherwise the player could not ask for a video again on
    // this card.
    cardVideos[0].failed();
    Click(card.gameObject(), "StatusPendingWatch");
    EXPECT_EQ(cardVideos.size(), 2u) << "a video that failed lets the button ask again";

    PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(Currency::PayPal);
    ASSERT_NE(window, nullptr);
    int accountClosed = 0;
    window->onClickButtonFillAccount();
    PopupInputEmail24h* account = Shown<PopupInputEmail24h>();
    ASSERT_NE(account, nullptr);
    // Takes the window's own closing action out and wraps it in a counting one. The original still
    // has to run, as it rewrites the window's texts.
    auto windowsAction = std::move(account->onClosedCallback);
    account->setOnClosedListener([&accountClosed, windowsAction] {
        ++accountClosed;
        if (windowsAction) windowsAction();
    });
    // A second press that opened the popup anew would replace the counting action; the count of 1
    // further down would then not be reached.
    window->onClickButtonFillAccount();
    EXPECT_TRUE(account->onClosedCallback) << "a second press hands the popup no other closing action";
    Type(account->gameObject(), "InputEmail", "first@mail.com");
    Type(account->gameObject(), "InputConfirmEmail", "first@mail.com");
    ASSERT_TRUE(Click(account->gameObject(), "ButtonConfirm"));
    // The popup is still closing here and its fields can still be written, so the second
    // confirmation carries a valid account. It must be ignored because the first was taken, not
    // because the input is bad.
    Type(account->gameObject(), "InputEmail", "second@mail.com");
    Type(account->gameObject(), "InputConfirmEmail", "second@mail.com");
    Click(account->gameObject(), "ButtonConfirm");
    Seconds(1.2);
    EXPECT_EQ(H::getEmailFor24hRedeem(secure(), Currency::PayPal), "first@mail.com");
    EXPECT_EQ(accountClosed, 1);
    // Shows that the wrapped action ran: the window was opened without an account and has its text
    // from the closing.
    EXPECT_EQ(window->textEmail->text(), "first@mail.com") << "the window rewrote its texts when it closed";

    TutorialCard::registerKind();
    int ended = 0;
    ASSERT_TRUE(CanvasGlobal::loadOneTimeTutorial(Redeem24hAMMeta::KEY_TUT_OPEN_24H_AM,
                                                  Redeem24hAMMeta::TUTORIAL_OPEN_24H_AM, 0, nullptr, {},
                                                  [&ended] { ++ended; }));
    Frames(2);
    engine::GameObject* tutorial = FindIn(global->gameObject(), Redeem24hAMMeta::TUTORIAL_OPEN_24H_AM);
    ASSERT_NE(tutorial, nullptr);
    // Both clicks fall in the same frame, before the tutorial has been removed, so the tutorial
    // itself has to refuse the second.
    Click(*tutorial, "ButtonGotIt");
    Click(*tutorial, "ButtonGotIt");
    EXPECT_EQ(ended, 1);
}

// --- The account check -----------------------------------------------------------------------------

struct AccountCase {
    const char* name;
    const char* account;
    const char* confirmation;
    // Doubles as the expected result: a refusal is told by its toast, and an accepted account
    // shows none.
    const char* toast; // empty: taken
};

// The minimum is three characters, counted as characters and not as bytes: two accented letters
// take four bytes in UTF-8 and are still refused, while three are taken. No mail format is asked
// for, and the confirmation has to match exactly, upper and lower case included.
const AccountCase kAccountCases[] = {
    {"TwoCharactersAreTooFew", "ab", "ab", "Please input a valid account"},
    {"AConfirmationThatDiffers", "abc", "abd", "The confirmation account is not correct"},
    {"ThreeCharactersNoMailFormat", "abc", "abc", ""},
    {"TwoAccentedLettersAreTwoCharacters", "\xC3\xB1\xC3\xA9", "\xC3\xB1\xC3\xA9",
     "Please input a valid account"},
    {"ThreeAccentedLettersAreTaken", "\xC3\xB1\xC3\xA9\xC3\xBC", "\xC3\xB1\xC3\xA9\xC3\xBC", ""},
    {"CaseCounts", "Abc@x.com", "abc@x.com", "The confirmation account is not correct"},
    {"Empty", "", "", "Please input a valid account"},
};

class CashOut24hAccount : public CashOut24h, public testing::WithParamInterface<AccountCase> {};

TEST_P(CashOut24hAccount, IsTakenOrRefusedWithItsToast) {
    const AccountCase& c = GetParam();
    PopupInputEmail24h* popup = CanvasGlobal::showPopupInputEmail24h(Currency::Amazon);
    ASSERT_NE(popup, nullptr);
    // The first of the paired nodes has its positive side for PayPal, so it must be off in a popup
    // opened for Amazon.
    EXPECT_FALSE(popup->listNodePPAM.at(0)->positive->activeSelf());
    Type(popup->gameObject(), "InputEmail", c.account);
    Type(popup->gameObject(), "InputConfirmEmail", c.confirmation);
    popup->onClickButtonConfirm();
    Frames(1);
    const bool taken = !*c.toast;
    EXPECT_EQ(ToastText(), c.toast);
    // A refused account leaves the store without a value, not with an empty one.
    EXPECT_EQ(H::getEmailFor24hRedeem(secure(), Currency::Amazon),
              taken ? std::optional<std::string>(c.account) : std::nullopt);
    // The account is kept per currency: giving one for Amazon must not fill in PayPal's.
    EXPECT_FALSE(H::getEmailFor24hRedeem(secure(), Currency::PayPal).has_value());
    // Long enough for a closing popup to go; a refused one has to be there still, so the player
    // can correct the input.
    Seconds(1.2);
    EXPECT_EQ(Shown<PopupInputEmail24h>() != nullptr, !taken)
        << "the popup closes only once the account is taken";
}

INSTANTIATE_TEST_SUITE_P(Inputs, CashOut24hAccount, testing::ValuesIn(kAccountCases),
                         testing_support::ByName{});

// --- The popups -----------------------------------------------------------------------------------------

// The window shows the balance, what redeems at once and its time left, and opens the window of
// PayPal on its first look; an account given there with the balance enough hands over to the
// cash-out popup.
TEST_F(CashOut24h, TheRedeemWindowHandsOverOnceAnAccountIsGivenAndTheBalanceIsEnough) {
    Credit(Currency::PayPal, 5.25);
    PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(Currency::PayPal);
    ASSERT_NE(window, nullptr);
    // Nothing was stored before the opening, so the window itself has set the phase to Redeem and
    // started the 24 hours.
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::PayPal), Rdm24hStatus::Redeem);
    EXPECT_EQ(window->textAmountCollected->text(), "<size=50>$</size>5.25");
    EXPECT_EQ(window->textAmountG0->text(),
              "Collect <color=#A63B4D><size=38>$5</size></color> to redeem immediately without waiting");
    EXPECT_FALSE(window->textEmail->gameObject().activeSelf());
    EXPECT_TRUE(window->nodeFillAccount_Rebind->positive->activeSelf());
    // 24:00:00 less 1:01:01 leaves 22:58:59. The frames that follow give the window time to
    // rewrite its text.
    now += 1h + 1min + 1s;
    Seconds(1.1);
    EXPECT_EQ(window->textTimeLeft->text(), "Time left: <color=#A63B4D><size=42>22h 58m 59s</size></color>");
    window->onClickButtonFillAccount();
    window->onClickButtonFillAccount();
    PopupInputEmail24h* account = Shown<PopupInputEmail24h>();
    ASSERT_NE(account, nullptr);
    Type(account->gameObject(), "InputEmail", "me@mail.com");
    Type(account->gameObject(), "InputConfirmEmail", "me@mail.com");
    account->onClickButtonConfirm();
    account->onClickButtonConfirm();
    // Covers the closing of the account popup, then the window's check of the balance, 5.25
    // against 5, and its handover to the cash-out popup.
    Seconds(1.5);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr);
    Popup24hCashOut* cashOut = Shown<Popup24hCashOut>();
    ASSERT_NE(cashOut, nullptr);
    EXPECT_EQ(cashOut->textAmountCard->text(), "<size=32>$ </size>5.25");
    EXPECT_EQ(cashOut->textAmountCollected->text(),
              "You have collected <color=#A63B4D><size=40>$5.25</size></color>. Please confirm your PayPal "
              "account");
    EXPECT_EQ(cashOut->textAccount->text(), "me@mail.com");
}

// Under the first item's value the window stays with the account shown, until its time is up.
TEST_F(CashOut24h, TheAmazonWindowWithNoItemsWaitsForItsEndThenHandsOver) {
    // Far below the $1,000 asked for, so an account alone must not make the window hand over.
    Credit(Currency::Amazon, 2);
    H::setRdm24hStatus(secure(), Currency::Amazon, Rdm24hStatus::Redeem);
    // Leaves three seconds of the window, enough to check that it stays open first.
    At(now - 24h + 3s, [&] { H::setDateStart24hRedeem(secure(), Currency::Amazon); });
    H::setAccountEmailFor24hRedeem(secure(), Currency::Amazon, "gift@mail.com");
    PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(Currency::Amazon);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textAmountG0->text(),
              "Collect <color=#A63B4D><size=38>$1,000</size></color> to redeem immediately without waiting");
    EXPECT_TRUE(window->textEmail->gameObject().activeSelf());
    EXPECT_EQ(window->textEmail->text(), "gift@mail.com");
    EXPECT_FALSE(window->nodeFillAccount_Rebind->positive->activeSelf());
    // Frames pass but the scripted clock does not, so the text still reads three seconds.
    Seconds(1.1);
    EXPECT_EQ(window->textTimeLeft->text(), "Time left: <color=#A63B4D><size=42>00h 00m 03s</size></color>");
    EXPECT_NE(Shown<PopupRedeem24h>(), nullptr);
    // Brings the age to exactly 24 hours. The end of the time hands over to the cash-out popup
    // even though the balance is too small.
    now += 3s;
    Seconds(1.7);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr);
    EXPECT_NE(Shown<Popup24hCashOut>(), nullptr);
}

// The cash-out popup closes half a second after the press, before the server has answered; the
// answer that comes later is still applied: the order's state, the balance, the list that
// follows. A second press sends nothing more.
TEST_F(CashOut24h, TheCashOutAnswerAfterThePopupClosedIsAppliedAndTheButtonActsOnce) {
    Credit(Currency::PayPal, 7.5);
    H::setRdm24hStatus(secure(), Currency::PayPal, Rdm24hStatus::Redeem);
    H::setDateStart24hRedeem(secure(), Currency::PayPal);
    H::setAccountEmailFor24hRedeem(secure(), Currency::PayPal, "me@mail.com");
    Popup24hCashOut* popup = CanvasGlobal::showPopupCashOut24h(Currency::PayPal);
    ASSERT_NE(popup, nullptr);
    // Answers are held from here on, so what happens before the server has spoken can be checked
    // apart from what its answer does.
    web->hold = true;
    // Taken after the popup has opened, so requests sent earlier do not count as orders.
    const size_t before = web->requests.size();
    ASSERT_TRUE(Click(popup->gameObject(), "ButtonCashOut"));
    // Calls the handlers directly after the click, in the same frame: a second order and an
    // account popup must both be refused while the first order is under way.
    popup->onClickButtonCashOut();
    popup->onClickButtonFillAccount();
    EXPECT_EQ(Shown<PopupInputEmail24h>(), nullptr) << "no account popup once the order is on its way";
    // Checks both sides of the half second: not closing at 0.45, closing at 0.55.
    Seconds(0.45);
    EXPECT_FALSE(popup->closing());
    Seconds(0.1);
    EXPECT_TRUE(popup->closing()) << "half a second after the press, with no answer yet";
    Seconds(0.6);
    EXPECT_EQ(Shown<Popup24hCashOut>(), nullptr);
    EXPECT_EQ(web->requests.size(), before + 1);
    // The amount of the order is stored when it is sent, but the phase stays Redeem until the
    // server accepts.
    EXPECT_DOUBLE_EQ(H::getAmountCashOut24h(secure(), Currency::PayPal), 7.5);
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::PayPal), Rdm24hStatus::Redeem);
    ASSERT_TRUE(web->ReplyTo("/submitV2_1", OrderAnswer(true)));
    Frames(2);
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::PayPal), Rdm24hStatus::Pending);
    // The pending phase starts counting from the present counter, so the card will begin at 0 /
    // 100.
    EXPECT_EQ(H::getWatchedAdsOnStart24hPending(secure(), Currency::PayPal), Counter());
    // The order takes the whole balance, and it is taken with the acceptance, not with the press.
    EXPECT_DOUBLE_EQ(PayPal(), 0);
    EXPECT_EQ(listsOpened, std::vector<Currency>{Currency::PayPal});
    EXPECT_EQ(ToastText(), "");
}

// A refusal that comes after the popup closed is told in the toast, and nothing moves.
TEST_F(CashOut24h, ARefusalAfterThePopupClosedIsToldAndTheStateStays) {
    Credit(Currency::Amazon, 3);
    H::setRdm24hStatus(secure(), Currency::Amazon, Rdm24hStatus::Redeem);
    H::setAccountEmailFor24hRedeem(secure(), Currency::Amazon, "gift@mail.com");
    Popup24hCashOut* popup = CanvasGlobal::showPopupCashOut24h(Currency::Amazon);
    ASSERT_NE(popup, nullptr);
    // Held so that the refusal arrives after the popup has gone; the message must not depend on
    // the popup.
    web->hold = true;
    popup->onClickButtonCashOut();
    Seconds(1.2);
    EXPECT_EQ(Shown<Popup24hCashOut>(), nullptr);
    ASSERT_TRUE(web->ReplyTo("/submitV2_1", OrderAnswer(false)));
    Frames(2);
    // The server's own msg is appended directly to the fixed text, with no space between.
    EXPECT_EQ(ToastText(), "Redeem failed: review is not pass right now.limit reached");
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::Amazon), Rdm24hStatus::Redeem);
    // The money stays with the player after a refusal, and the phase stays Redeem, so the order
    // can be tried again.
    EXPECT_DOUBLE_EQ(RdmNS::RdmApi::GetCash("Amazon"), 3);
    EXPECT_TRUE(listsOpened.empty());
}

// What a popup shows is read afresh at each opening: a popup closed and opened again after the
// account changed shows the new one.
TEST_F(CashOut24h, EachOpeningReadsTheStoresAfresh) {
    H::setAccountEmailFor24hRedeem(secure(), Currency::PayPal, "first@mail.com");
    Popup24hCashOut* popup = CanvasGlobal::showPopupCashOut24h(Currency::PayPal);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textAccount->text(), "first@mail.com");
    popup->Close();
    // Waits for the closing to finish, so the next call is a real opening and not a popup still on
    // screen.
    Seconds(0.6);
    EXPECT_EQ(Shown<Popup24hCashOut>(), nullptr);
    H::setAccountEmailFor24hRedeem(secure(), Currency::PayPal, "second@mail.com");
    // The balance changes along with the account, so the amount on the card has to be read again
    // too: 1 becomes 1.00.
    Credit(Currency::PayPal, 1);
    popup = CanvasGlobal::showPopupCashOut24h(Currency::PayPal);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textAccount->text(), "second@mail.com");
    EXPECT_EQ(popup->textAmountCard->text(), "<size=32>$ </size>1.00");
}

// --- The way in and the Amazon introduction ------------------------------------------------------------

// The balance counters lead to the 24-hour popups while that cash-out is open to redeem, and to
// the list otherwise.
TEST_F(CashOut24h, TheCountersLeadToTheWindowTheCashOutOrTheList) {
    // Nothing is stored for Amazon yet, so its counter leads to the list.
    CashOutWayIn::open(*engine, Currency::Amazon);
    EXPECT_EQ(listsOpened, std::vector<Currency>{Currency::Amazon});
    H::setRdm24hStatus(secure(), Currency::PayPal, Rdm24hStatus::Redeem);
    H::setDateStart24hRedeem(secure(), Currency::PayPal);
    // In Redeem without an account the redeem window comes first, whatever the balance.
    CashOutWayIn::open(*engine, Currency::PayPal);
    EXPECT_NE(Shown<PopupRedeem24h>(), nullptr);
    Shown<PopupRedeem24h>()->Close();
    Seconds(0.6);
    H::setAccountEmailFor24hRedeem(secure(), Currency::PayPal, "me@mail.com");
    // Exactly the $5 asked for: the limit itself is enough, and with an account the redeem window
    // is passed over.
    Credit(Currency::PayPal, 5);
    CashOutWayIn::open(*engine, Currency::PayPal);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr);
    EXPECT_NE(Shown<Popup24hCashOut>(), nullptr);
    H::setRdm24hStatus(secure(), Currency::PayPal, Rdm24hStatus::Pending);
    CashOutWayIn::open(*engine, Currency::PayPal);
    // The whole history of list openings: the two opens in between went to popups and must have
    // added nothing.
    EXPECT_EQ(listsOpened, (std::vector<Currency>{Currency::Amazon, Currency::PayPal}));
}

// Closing the PayPal list introduces the Amazon cash-out once it may be: its window opens, and
// when that closes the one-time tutorial follows; a second event introduces nothing.
TEST_F(CashOut24h, TheAmazonIntroductionOpensItsWindowOnceThenItsTutorial) {
    engine->world().CreateObject("Meta").AddComponent<Redeem24hAMMeta>();
    Seconds(0.6); // past its own reopening, which finds nothing to reopen yet
    namespace GC = Tessal::GameCore;
    // The event alone is not enough: without the enabling mark in the plain store it has no
    // effect.
    GC::EventManager::TriggerEvent(GC::Intro24hAMEvent{});
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr) << "not before an order enabled it";
    H::enableIntroducing24hAM(plain());
    GC::EventManager::TriggerEvent(GC::Intro24hAMEvent{});
    PopupRedeem24h* window = Shown<PopupRedeem24h>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currency, Currency::Amazon);
    // Opening the window for the first time starts the Amazon redeem phase, just as it does for
    // PayPal.
    EXPECT_EQ(H::getRdm24hStatus(secure(), Currency::Amazon), Rdm24hStatus::Redeem);
    // Marked as introduced while the window is still open, so a restart at this point would not
    // introduce it again.
    EXPECT_TRUE(H::is24hAMIntroduced(plain()));
    window->Close();
    Seconds(0.6);
    // The tutorial counts as shown from the moment it appears, before the player has pressed its
    // button.
    EXPECT_EQ(plain().GetInt(Redeem24hAMMeta::KEY_TUT_OPEN_24H_AM, 0), 1);
    engine::GameObject* tutorial = FindIn(global->gameObject(), Redeem24hAMMeta::TUTORIAL_OPEN_24H_AM);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(Click(*tutorial, "ButtonGotIt"));
    Frames(1);
    EXPECT_EQ(FindIn(global->gameObject(), Redeem24hAMMeta::TUTORIAL_OPEN_24H_AM), nullptr);
    // The enabling mark is still set; it is the introduced mark that stops the second event.
    GC::EventManager::TriggerEvent(GC::Intro24hAMEvent{});
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr);
}

// The Amazon cash-out open to redeem reopens by itself half a second after the main screen
// starts, once per launch, whatever the scene reloads in between.
TEST_F(CashOut24h, TheAmazonCashOutReopensByItselfOncePerLaunch) {
    // Marked as introduced beforehand, because the reopening is for a cash-out the player already
    // knows.
    H::set24hAMIntroduced(plain());
    H::setRdm24hStatus(secure(), Currency::Amazon, Rdm24hStatus::Redeem);
    H::setDateStart24hRedeem(secure(), Currency::Amazon);
    // A start with cash-out off must open nothing and must also leave the launch's single
    // reopening unused, as the flag checked below shows.
    RdmHelper::isRdmEnabled = false;
    engine->world().CreateObject("Meta0").AddComponent<Redeem24hAMMeta>();
    Seconds(0.7);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr) << "not while cash-out is off";
    EXPECT_TRUE(Redeem24hAMMeta::autoShow24hAM);
    RdmHelper::isRdmEnabled = true;
    engine->world().CreateObject("Meta1").AddComponent<Redeem24hAMMeta>();
    // Two waits of 0.3 seconds put the checks on either side of the half second: nothing at 0.3,
    // the window by 0.6.
    Seconds(0.3);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr) << "half a second after the start";
    Seconds(0.3);
    PopupRedeem24h* window = Shown<PopupRedeem24h>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->currency, Currency::Amazon);
    window->Close();
    Seconds(0.6);
    // A new object plays the part of a scene reload. The flag is static and already used, so the
    // window stays closed.
    engine->world().CreateObject("Meta2").AddComponent<Redeem24hAMMeta>();
    Seconds(0.7);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr) << "once per launch";
    // A new launch, with the account and balance enough: the cash-out popup instead.
    Redeem24hAMMeta::autoShow24hAM = true;
    H::setAccountEmailFor24hRedeem(secure(), Currency::Amazon, "gift@mail.com");
    // A start 25 hours back is past the 24-hour window, and with an account stored that leads to
    // the cash-out popup. This test credits no money itself.
    At(now - 25h, [&] { H::setDateStart24hRedeem(secure(), Currency::Amazon); });
    engine->world().CreateObject("Meta3").AddComponent<Redeem24hAMMeta>();
    Seconds(0.7);
    EXPECT_EQ(Shown<PopupRedeem24h>(), nullptr);
    EXPECT_NE(Shown<Popup24hCashOut>(), nullptr);
}

} // namespace
