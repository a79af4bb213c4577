#include "app/cash/CashOutRun.h"

#include "ads/AdManager.h"
#include "app/DevClock.h"
#include "app/cash/ItemCashOut24h.h"
#include "app/cash/Popup24hCashOut.h"
#include "app/cash/PopupInputEmail24h.h"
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
#include <memory>

namespace Quorvin {

namespace {

using std::chrono::hours;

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

template <class T> T* RunShown() {
    CanvasGlobal* global = CanvasGlobal::instance();
    if (!global || !global->isAlreadyShown<T>()) return nullptr;
    return global->GOCache.at(PopupTypeName(typeid(T)))->GetComponent<T>();
}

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
    std::fflush(stdout);
}

void CashOutRun::Fail(const std::string& why) {
    failed_ = true;
    Say("stopped: " + why);
}

void CashOutRun::Update() {
    Track();
}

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
    const Rdm24hStatus cashOut = CashOutHelper::getRdm24hStatus(secure, Currency::PayPal);
    if (payPal24h_ != cashOut) {
        Say(fmt::format("PayPal 24-hour cash-out: {} -> {}", payPal24h_ ? ToString(*payPal24h_) : "(start)",
                        ToString(cashOut)));
        payPal24h_ = cashOut;
    }
}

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

engine::Routine CashOutRun::WatchVideo(const char* placement) {
    watched_ = false;
    if (++videos_ > kMaxVideos) {
        Fail("more videos than any step asks for");
        co_return;
    }
    // The next house advert loads a moment after the last one: the run waits for it rather than
    // for the gateway's loading blocker.
    engine::WaitUntil ready([this] { return AdManager::isRewardedAdReady(engine()); });
    co_await ready;
    const int before = RdmNS::RdmApi::GetShowAdNumber();
    // Shared: an answer later than the wait finds it still there.
    auto answered = std::make_shared<int>(0); // 1 watched, 2 not
    RdmHelper::showRewardedVideoValidated(
        engine(), placement, [answered] { *answered = 1; }, [answered] { *answered = 2; });
    double waited = 0;
    while (*answered == 0 && waited < kVideoTimeout) {
        co_await engine::NextFrame();
        waited += engine().time().unscaledDeltaTime;
    }
    watched_ = *answered == 1 && RdmNS::RdmApi::GetShowAdNumber() > before;
}

engine::Routine CashOutRun::ItemOrder() {
    engine::PrefStore& secure = engine().securePrefs();
    engine::PrefStore& plain = engine().prefs();
    const auto items = RdmNS::RdmApi::GetAllItems("PayPal");
    if (!items || items->empty()) {
        Fail("the reward configuration has no PayPal item");
        co_return;
    }
    const RdmNS::RdmItem item = items->front();
    if (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) != RdmItemStatus::Redeem) {
        Say("PayPal item 0 is on its way already; its order is left as it is");
        co_return;
    }
    // The balance reaches the item, as cash events would bring it.
    const double missing = item.value - RdmNS::RdmApi::GetCash("PayPal");
    if (missing > 0) CashLedger::credit(RunCash(missing + 0.01), "dev_cash");
    Say(fmt::format("ordering PayPal item 0 (${}) to {}", item.value, kAccount));
    auto answer = std::make_shared<CashOutOrders::Answer>();
    auto answered = std::make_shared<bool>(false);
    CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, kAccount, kAccount,
                              [answer, answered](const CashOutOrders::Answer& a) {
                                  *answer = a;
                                  *answered = true;
                              });
    while (!*answered)
        co_await engine::NextFrame();
    if (answer->outcome != CashOutOrders::Outcome::Accepted) {
        Fail("the order was not taken: " + answer->message);
        co_return;
    }
    Track();
    while (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) == RdmItemStatus::Delivery &&
           !failed_) {
        engine::Routine video = WatchVideo("delivery_watch_ad");
        co_await video;
        if (watched_)
            CashOutRules::onDeliveryVideo(secure, Currency::PayPal, 0, item,
                                          RdmNS::RdmApi::GetShowAdNumber());
    }
    // The request waits for fifty videos watched anywhere in the game.
    while (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) == RdmItemStatus::PreOrder &&
           !failed_) {
        if (CashOutRules::requestPreOrder(secure, plain, Currency::PayPal, 0,
                                          RdmNS::RdmApi::GetShowAdNumber()))
            break;
        engine::Routine video = WatchVideo("card_reward");
        co_await video;
    }
    // Ten videos a day on five days, a day passing on the developer clock between them.
    while (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) == RdmItemStatus::Login && !failed_) {
        const int baseline = CashOutHelper::getWatchedAdsOnStartStatusLogin(secure, Currency::PayPal, 0);
        if (CashOutRules::videosSince(baseline, RdmNS::RdmApi::GetShowAdNumber()) <
            CashOutRules::kLoginVideosPerDay) {
            engine::Routine video = WatchVideo("card_reward");
            co_await video;
            continue;
        }
        const auto now =
            CashOutRules::evaluateItem(secure, Currency::PayPal, 0, item, RdmNS::RdmApi::GetShowAdNumber());
        if (now != RdmItemStatus::Login) break;
        DevClock::advance(hours(24));
        Say(fmt::format("the developer clock moves a day on ({} h ahead)",
                        DevClock::offset().count() / 3600));
        CashOutRules::evaluateItem(secure, Currency::PayPal, 0, item, RdmNS::RdmApi::GetShowAdNumber());
    }
    Track();
    if (CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0) != RdmItemStatus::Congrats && !failed_)
        Fail("the item order did not reach Congrats");
}

engine::Routine CashOutRun::WaitForPopupOrTime(double seconds, bool (*done)()) {
    double waited = 0;
    while (!done() && waited < seconds) {
        co_await engine::NextFrame();
        waited += engine().time().unscaledDeltaTime;
    }
}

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
    // The card, as the cash-out list shows it, on a canvas of the run's own.
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world(), "CashOutRunList", 700);
    world().DontDestroyOnLoad(canvas.gameObject());
    ItemCashOut24h* card = ItemCashOut24h::Create(world(), canvas.transform());
    if (!card) {
        Fail("the 24-hour card cannot be made");
        co_return;
    }
    card_ = card->Self<ItemCashOut24h>();
    card->setData(Currency::PayPal);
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
        if (!failed_) Fail("the 24-hour cash-out did not reach Successful");
        co_return;
    }
    // Shown for fifteen days, then gone.
    DevClock::advance(hours(24 * 16));
    Say(fmt::format("the developer clock moves sixteen days on ({} h ahead)",
                    DevClock::offset().count() / 3600));
    card_->setData(Currency::PayPal);
    Track();
    world().Destroy(canvas.gameObject());
}

engine::Routine CashOutRun::PressCardWatch(const char* button) {
    if (++videos_ > kMaxVideos) {
        Fail("more videos than any step asks for");
        co_return;
    }
    engine::WaitUntil ready([this] { return AdManager::isRewardedAdReady(engine()); });
    co_await ready;
    const int before = RdmNS::RdmApi::GetShowAdNumber();
    if (!card_ || !RunPress(card_->gameObject(), button)) {
        Fail(fmt::format("the card has no {}", button));
        co_return;
    }
    double waited = 0;
    while (RdmNS::RdmApi::GetShowAdNumber() == before && waited < kVideoTimeout) {
        co_await engine::NextFrame();
        waited += engine().time().unscaledDeltaTime;
    }
    // The card runs its rule when the video's answer comes, in the same frame as the count.
    co_await engine::NextFrame();
}

} // namespace Quorvin
