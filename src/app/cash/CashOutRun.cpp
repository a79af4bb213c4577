/*
 * Plays both PayPal cash-outs from start to end without a player: it presses the real buttons,
 * watches videos, moves the developer clock on and prints each status change. Play waits for the
 * game to open, then runs ItemOrder and, if that did not fail, TwentyFourHours. Both read the
 * resulting status after their steps instead of trusting a press, and both get their videos
 * through Video, which judges success by the shared advert counter. failed_ is the one signal
 * between the routines: Fail sets it, and the loops and later stages test it.
 */
#include "app/cash/CashOutRun.h"

#include "ads/AdManager.h"
#include "app/DevClock.h"
#include "app/cash/ILvCashOut.h"
#include "app/cash/ItemCashOut24h.h"
#include "app/cash/Popup24hCashOut.h"
#include "app/cash/PopupCashOut.h"
#include "app/cash/PopupInputEmail.h"
#include "app/cash/PopupInputEmail24h.h"
#include "app/cash/PopupOrderRequest.h"
#include "app/cash/PopupRedeem24h.h"
#include "app/popups/CanvasGlobal.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "rdm/RdmApi.h"

#include <cstdio>
#include <fmt/format.h>

namespace Quorvin {

namespace {

using std::chrono::hours;

// Depth-first and including `root` itself, so when a name occurs twice the first in child order is
// returned.
engine::GameObject* RunFind(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = RunFind(child->gameObject(), name)) return found;
    return nullptr;
}

// Presses the button `name` under `root` as a tap would; false when there is none.
bool RunPress(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = RunFind(root, name);
    auto* button = found ? found->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    button->Click();
    return true;
}

// The shown test must come first, because the cache lookup relies on an entry for the type.
template <class T> T* RunShown() {
    CanvasGlobal* global = CanvasGlobal::instance();
    if (!global || !global->isAlreadyShown<T>()) return nullptr;
    return global->GOCache.at(PopupTypeName(typeid(T)))->GetComponent<T>();
}

// The currency is fixed, so both credits the run makes go to the PayPal balance.
RdmNS::CanShowResult RunCash(double dollars) {
    RdmNS::CanShowResult paid;
    paid.currency = "PayPal";
    paid.canShow = true;
    paid.value = dollars;
    return paid;
}

} // namespace

CashOutRun& CashOutRun::Create(engine::World& world) {
    engine::GameObject& object = world.CreateObject("CashOutRun");
    // The run's routine is started on this object, which therefore has to outlast scene changes.
    world.DontDestroyOnLoad(object);
    return object.AddComponent<CashOutRun>();
}

void CashOutRun::Start() {
    StartRoutine(Play(), "cash-out run");
}

void CashOutRun::Say(const std::string& line) {
    const std::string text = "cash-out run: " + line;
    if (print) {
        print(text);
        return;
    }
    std::printf("%s\n", text.c_str());
    // Flushed line by line, so the progress can be followed through a pipe and the last line is
    // not lost if the process is killed.
    std::fflush(stdout);
}

// Records and reports the failure but does not leave the calling routine; callers return or test
// failed_ themselves.
void CashOutRun::Fail(const std::string& why) {
    failed_ = true;
    Say("stopped: " + why);
}

void CashOutRun::Update() {
    Track();
}

// Prints a status only when it differs from the last one printed; the remembered values begin
// empty, so the first pass shows "(start)" as the old status. Update calls it each frame, and the
// steps call it directly so that a change is printed before their next message.
void CashOutRun::Track() {
    if (!RdmHelper::isRdmEnabled) return;
    engine::PrefStore& secure = engine().securePrefs();
    const RdmItemStatus item = CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0);
    if (item_ != item) {
        Say(fmt::format("PayPal item 0: {} -> {}", item_ ? ToString(*item_) : "(start)", ToString(item)));
        item_ = item;
    }
    if (item == RdmItemStatus::Login) {
        const int days = CashOutHelper::getDayCountLoggedInStatusLogin(secure, Currency::PayPal, 0);
        if (days != loginDays_) Say(fmt::format("PayPal item 0: login day {}/5", days));
        loginDays_ = days;
    }
    for (const Currency currency : {Currency::PayPal, Currency::Amazon}) {
        // A reference to the currency's own slot, so the assignment at the end of the loop updates
        // the right member.
        std::optional<Rdm24hStatus>& last = currency == Currency::PayPal ? payPal24h_ : amazon24h_;
        const Rdm24hStatus cashOut = CashOutHelper::getRdm24hStatus(secure, currency);
        if (last == cashOut) continue;
        Say(fmt::format("{} 24-hour cash-out: {} -> {}", CashOutHelper::currencyName(currency),
                        last ? ToString(*last) : "(start)", ToString(cashOut)));
        last = cashOut;
    }
}

// finished_ is set and the quit request is made after a failure too, so whoever waits for the run
// does not hang on a failed one.
engine::Routine CashOutRun::Play() {
    engine::WaitUntil open([] { return RdmHelper::isRdmEnabled && CanvasGlobal::instance() != nullptr; });
    co_await open;
    // The level screen is up and the start-up's popups have had their moment.
    co_await engine::WaitForSecondsRealtime(2.0);
    Say(fmt::format("cash-out is open; the developer clock is {} s ahead", DevClock::offset().count()));
    Track();
    engine::Routine item = ItemOrder();
    co_await item;
    if (!failed_) {
        engine::Routine cashOut = TwentyFourHours();
        co_await cashOut;
    }
    if (!failed_) Say(fmt::format("done after {} videos", videos_));
    finished_ = true;
    if (quitWhenDone) engine().RequestQuit();
}

// `start` presses or launches the video and returns false when there was nothing to press; `what`
// names it in the failure message.
engine::Routine CashOutRun::Video(std::function<bool()> start, std::string what) {
    watched_ = false;
    // The count spans the whole run, so a loop whose status never moves on ends in a failure here
    // instead of watching videos for ever.
    if (++videos_ > kMaxVideos) {
        Fail("more videos than any step asks for");
        co_return;
    }
    // The next house advert loads a moment after the last one: the run waits for it rather than
    // for the gateway's loading blocker.
    engine::WaitUntil ready([this] { return AdManager::isRewardedAdReady(engine()); });
    co_await ready;
    // Read before the press, so a video counted during start() itself is still noticed.
    const int before = RdmNS::RdmApi::GetShowAdNumber();
    if (!start()) {
        Fail("no " + what + " to press");
        co_return;
    }
    double waited = 0;
    while (RdmNS::RdmApi::GetShowAdNumber() == before && waited < kVideoTimeout) {
        co_await engine::NextFrame();
        // Unscaled time keeps the timeout running while the game's time scale is 0.
        waited += engine().time().unscaledDeltaTime;
    }
    // A timeout is not a failure: watched_ becomes false, and the callers' loops try again as long
    // as the status has not moved.
    watched_ = RdmNS::RdmApi::GetShowAdNumber() > before;
    // The screen runs its rule when the video's answer comes, in the same frame as the count.
    co_await engine::NextFrame();
}

// There is no button to find here, so the starter reports success each time and the advert counter
// alone tells whether the video was watched. `placement` also serves as the name in messages.
engine::Routine CashOutRun::WatchVideo(const char* placement) {
    engine::Routine video = Video(
        [this, placement] {
            RdmHelper::showRewardedVideoValidated(
                engine(), placement, [] {}, [] {});
            return true;
        },
        placement);
    co_await video;
}

// The PayPal list, opened as the balance counter opens it, with its first row; the run keeps it
// open while it works on that row.
engine::Routine CashOutRun::OpenPayPalList() {
    if (!PopupCashOut::instance()) openCashOutList(Currency::PayPal);
    engine::Routine shown = WaitForPopupOrTime(2.0, [] { return RunShown<PopupCashOut>() != nullptr; });
    co_await shown;
    co_await engine::WaitForSecondsRealtime(0.6); // its opening and the first visit's hint
}

// Null when there is no list or it is empty. Callers ask again before each press, so they do not
// hold a row from a list that has since been closed and reopened.
ILvCashOut* CashOutRun::FirstRow() {
    PopupCashOut* list = PopupCashOut::instance();
    return list && !list->rows.empty() ? list->rows.front().get() : nullptr;
}

// Closing the PayPal list may introduce the Amazon 24-hour cash-out: its window opens, and once it
// is closed its one-time tutorial follows. The run closes both as a player would.
engine::Routine CashOutRun::ClosePayPalList() {
    if (PopupCashOut* list = RunShown<PopupCashOut>()) list->Close();
    co_await engine::WaitForSecondsRealtime(1.0);
    if (PopupRedeem24h* window = RunShown<PopupRedeem24h>()) {
        Say("the Amazon 24-hour cash-out was introduced; closing its window");
        window->Close();
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    if (CanvasGlobal* global = CanvasGlobal::instance())
        if (engine::GameObject* tutorial = RunFind(global->gameObject(), "TutorialOpen24hAM"))
            if (RunPress(*tutorial, "ButtonGotIt")) Say("its tutorial was shown and ended");
    co_await engine::NextFrame();
}

// Takes item 0 from Redeem through Delivery, PreOrder and Login to Congrats, reading the stored
// status again at each stage. An item that is already past Redeem returns without failing, so the
// 24-hour part still runs.
engine::Routine CashOutRun::ItemOrder() {
    engine::PrefStore& secure = engine().securePrefs();
    const auto items = RdmNS::RdmApi::GetAllItems("PayPal");
    if (!items || items->empty()) {
        Fail("the reward configuration has no PayPal item");
        co_return;
    }
    // Copied, so the value remains usable across the waits below.
    const RdmNS::RdmItem item = items->front();
    if (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) != RdmItemStatus::Redeem) {
        Say("PayPal item 0 is on its way already; its order is left as it is");
        co_return;
    }
    // The balance reaches the item, as cash events would bring it.
    const double missing = item.value - RdmNS::RdmApi::GetCash("PayPal");
    // An item of 10 with a balance of 7.50 gives missing = 2.50 and a credit of 2.51; the extra
    // cent keeps rounding from leaving the balance just short.
    if (missing > 0) CashLedger::credit(RunCash(missing + 0.01), "dev_cash");
    engine::Routine open = OpenPayPalList();
    co_await open;
    ILvCashOut* row = FirstRow();
    if (!row || !RunPress(row->gameObject(), "ButtonRedeem")) {
        Fail("the PayPal list has no first row to redeem");
        co_return;
    }
    engine::Routine asked = WaitForPopupOrTime(2.0, [] { return RunShown<PopupInputEmail>() != nullptr; });
    co_await asked;
    PopupInputEmail* account = RunShown<PopupInputEmail>();
    if (!account) {
        Fail("the account popup did not open");
        co_return;
    }
    Say(fmt::format("ordering PayPal item 0 (${}) to {}", item.value, kAccount));
    account->inputEmail->SetText(kAccount);
    account->inputConfirmEmail->SetText(kAccount);
    RunPress(account->gameObject(), "ButtonGo");
    // Both conditions are needed: the submitting flag is also clear before the submission begins,
    // and at that moment only the open popup shows that the order is not through.
    engine::Routine sent = WaitForPopupOrTime(kVideoTimeout, [] {
        CanvasGlobal* global = CanvasGlobal::instance();
        return !global ||
               (!CashOutOrders::isSubmittingItem(global->engine().securePrefs(), Currency::PayPal, 0) &&
                !RunShown<PopupInputEmail>());
    });
    co_await sent;
    Track();
    // A wait that ran out of time ends here as well, so this test covers both a refused order and
    // a missing answer.
    if (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) != RdmItemStatus::Delivery) {
        Fail("the order was not taken");
        co_return;
    }
    // The row's own watch button until the delivery has its videos.
    while (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) == RdmItemStatus::Delivery &&
           !failed_) {
        // If the row or its button is gone, the press fails inside Video, and failed_ ends the
        // loop.
        engine::Routine press = PressAndWaitForVideo(FirstRow(), "ButtonWatch");
        co_await press;
        co_await engine::WaitForSecondsRealtime(0.7); // the bar fills, then the delivery test
    }
    // Fifty videos watched anywhere in the game, then the row's request and the popup's.
    while (!failed_ &&
           CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) == RdmItemStatus::PreOrder &&
           CashOutRules::videosSince(CashOutHelper::getWatchedAdsOnStartOrder(secure, Currency::PayPal, 0),
                                     RdmNS::RdmApi::GetShowAdNumber()) < CashOutRules::kPreOrderVideos) {
        // This stage counts videos from any placement, so one is started directly without a button
        // on the row.
        engine::Routine video = WatchVideo("card_reward");
        co_await video;
    }
    // The loops above also end on failure, and nothing more may be pressed then.
    if (failed_) co_return;
    row = FirstRow();
    if (!row || !RunPress(row->gameObject(), "ButtonRequest")) {
        Fail("the pre-order row has no request button");
        co_return;
    }
    engine::Routine request =
        WaitForPopupOrTime(2.0, [] { return RunShown<PopupOrderRequest>() != nullptr; });
    co_await request;
    PopupOrderRequest* order = RunShown<PopupOrderRequest>();
    // The row has a button of the same name; searching from the popup's own object makes sure that
    // the popup's button is pressed.
    if (!order || !RunPress(order->gameObject(), "ButtonRequest")) {
        Fail("the order-request popup did not open");
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(1.5);
    Track();
    // Ten videos a day on five days; a day passes on the developer clock, and the list shows the
    // row again (which counts the day).
    while (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) == RdmItemStatus::Login && !failed_) {
        // Read again on each pass, so the quota is measured from the current baseline if reopening
        // the list has moved it.
        const int baseline = CashOutHelper::getWatchedAdsOnStartStatusLogin(secure, Currency::PayPal, 0);
        if (CashOutRules::videosSince(baseline, RdmNS::RdmApi::GetShowAdNumber()) <
            CashOutRules::kLoginVideosPerDay) {
            engine::Routine video = WatchVideo("card_reward");
            co_await video;
            continue;
        }
        engine::Routine close = ClosePayPalList();
        co_await close;
        // Until the last day is counted the clock has to move before the list reopens. On the last
        // day it stays, and reopening the list is the only step left.
        if (CashOutHelper::getDayCountLoggedInStatusLogin(secure, Currency::PayPal, 0) <
            CashOutRules::kLoginDays) {
            DevClock::advance(hours(24));
            // The offset is in seconds: two advances from zero give 172800, and 172800 / 3600
            // prints 48.
            Say(fmt::format("the developer clock moves a day on ({} h ahead)",
                            DevClock::offset().count() / 3600));
        }
        engine::Routine reopen = OpenPayPalList();
        co_await reopen;
    }
    Track();
    // The login loop does not run at all if the request left the item in PreOrder, so this test
    // catches that case too.
    if (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) != RdmItemStatus::Congrats && !failed_)
        Fail("the item order did not reach Congrats");
    engine::Routine close = ClosePayPalList();
    co_await close;
}

// Polls once a frame and does not report whether the condition or the time ended it, so callers
// must check the outcome. It returns without waiting a frame if `done` already holds. `done` is a
// plain function pointer, so the lambdas passed in cannot capture and reach the secure store
// through CanvasGlobal.
engine::Routine CashOutRun::WaitForPopupOrTime(double seconds, bool (*done)()) {
    double waited = 0;
    while (!done() && waited < seconds) {
        co_await engine::NextFrame();
        waited += engine().time().unscaledDeltaTime;
    }
}

// Goes from the redeem window through Pending and Processing to Successful, then past the card's
// expiry. The game opens the next popup itself, so each step waits for it, looks it up and fails
// with its own message if it is absent.
engine::Routine CashOutRun::TwentyFourHours() {
    engine::PrefStore& secure = engine().securePrefs();
    CashLedger::credit(RunCash(kTwentyFourHourCash), "dev_cash");
    // The redeem window, as the free-cash tutorial or the balance counter opens it.
    PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(Currency::PayPal);
    if (!window) {
        Fail("the redeem window cannot open");
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(1.0);
    Track();
    // Looked up again instead of using `window`, because the popup may have closed during the
    // wait.
    if (!RunShown<PopupRedeem24h>() ||
        !RunPress(RunShown<PopupRedeem24h>()->gameObject(), "NodeFillAccountPositive")) {
        Fail("the redeem window has no account button");
        co_return;
    }
    engine::Routine accountShown =
        WaitForPopupOrTime(2.0, [] { return RunShown<PopupInputEmail24h>() != nullptr; });
    co_await accountShown;
    PopupInputEmail24h* account = RunShown<PopupInputEmail24h>();
    if (!account) {
        Fail("the account popup did not open");
        co_return;
    }
    account->inputEmail->SetText(kAccount);
    account->inputConfirmEmail->SetText(kAccount);
    RunPress(account->gameObject(), "ButtonConfirm");
    Say(fmt::format("PayPal 24-hour account: {}", kAccount));
    // With the account given and the balance above the first item, the window hands over.
    engine::Routine cashOutShown =
        WaitForPopupOrTime(3.0, [] { return RunShown<Popup24hCashOut>() != nullptr; });
    co_await cashOutShown;
    Popup24hCashOut* cashOut = RunShown<Popup24hCashOut>();
    if (!cashOut) {
        Fail("the 24-hour cash-out popup did not follow the account");
        co_return;
    }
    Say(fmt::format("cashing out ${:.2f}", RdmNS::RdmApi::GetCash("PayPal")));
    RunPress(cashOut->gameObject(), "ButtonCashOut");
    // Ends when the status leaves Redeem for whatever comes next; the check that follows accepts
    // only Pending.
    engine::Routine sent = WaitForPopupOrTime(kVideoTimeout, [] {
        CanvasGlobal* global = CanvasGlobal::instance();
        return !global || CashOutHelper::getRdm24hStatus(global->engine().securePrefs(), Currency::PayPal) !=
                              Rdm24hStatus::Redeem;
    });
    co_await sent;
    Track();
    if (CashOutHelper::getRdm24hStatus(secure, Currency::PayPal) != Rdm24hStatus::Pending) {
        Fail("the 24-hour cash-out was not taken");
        co_return;
    }
    // The list the cash-out opens, with the card at its top.
    engine::Routine listShown = WaitForPopupOrTime(3.0, [] { return RunShown<PopupCashOut>() != nullptr; });
    co_await listShown;
    co_await engine::WaitForSecondsRealtime(0.6);
    ItemCashOut24h* card = ListCard();
    if (!card) {
        Fail("the cash-out list shows no 24-hour card");
        co_return;
    }
    // Held as a Ref because the card can be destroyed while the loops below wait, and each pass
    // tests it before use.
    card_ = card->Self<ItemCashOut24h>();
    // Follows the status the card displays, not the stored one, so the next button is not pressed
    // before the screen has caught up.
    while (card_ && card_->shown() == Rdm24hStatus::Pending && !failed_) {
        engine::Routine press = PressCardWatch("StatusPendingWatch");
        co_await press;
    }
    while (card_ && card_->shown() == Rdm24hStatus::Processing && !failed_) {
        engine::Routine press = PressCardWatch("StatusProcessingWatch");
        co_await press;
    }
    Track();
    if (!card_ || card_->shown() != Rdm24hStatus::Successful) {
        // Video may have reported a more exact reason already, so no second one is added.
        if (!failed_) Fail("the 24-hour cash-out did not reach Successful");
        co_return;
    }
    // Shown for fifteen days, then gone from the list.
    engine::Routine close = ClosePayPalList();
    co_await close;
    // 24 * 16 = 384 hours, a full day beyond the fifteen, so the result does not hang on the exact
    // moment of expiry.
    DevClock::advance(hours(24 * 16));
    Say(fmt::format("the developer clock moves sixteen days on ({} h ahead)",
                    DevClock::offset().count() / 3600));
    engine::Routine reopen = OpenPayPalList();
    co_await reopen;
    Track();
    if (ListCard()) Fail("the card is still in the list after its fifteen days");
    engine::Routine closeAgain = ClosePayPalList();
    co_await closeAgain;
}

// The search covers the whole world, so cards that are not active in the hierarchy are passed
// over; a hidden card counts as no card.
ItemCashOut24h* CashOutRun::ListCard() {
    PopupCashOut* list = PopupCashOut::instance();
    if (!list) return nullptr;
    for (ItemCashOut24h* card : world().FindObjectsOfType<ItemCashOut24h>())
        if (card->gameObject().activeInHierarchy()) return card;
    return nullptr;
}

// Reads card_ at each press; if the card is gone, a null screen is passed on and the press fails
// in Video.
engine::Routine CashOutRun::PressCardWatch(const char* button) {
    engine::Routine press = PressAndWaitForVideo(card_.get(), button);
    co_await press;
}

// Video may wait a long time for an advert before it presses, and the screen can be gone by then.
// The starter therefore captures a Ref, not the raw pointer, and an empty one makes it return
// false, which Video reports as a failure naming the button.
engine::Routine CashOutRun::PressAndWaitForVideo(engine::Behaviour* screen, const char* button) {
    engine::Ref<engine::GameObject> object =
        screen ? screen->gameObject().Self() : engine::Ref<engine::GameObject>{};
    engine::Routine video = Video([object, button] { return object && RunPress(*object, button); }, button);
    co_await video;
}

} // namespace Quorvin
