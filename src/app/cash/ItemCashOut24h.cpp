/*
 * Shows the state of one currency's 24-hour order as a card in the cash-out list and moves it on.
 * setData runs the rule on the stores and hands the resulting status to Show, which redraws the
 * card and, for the two timed states, starts a countdown. When the countdown ends, Update calls
 * setData again; a watched video comes back to setData too, through Watch. The stores hold the
 * order itself, so the card keeps little more than the status on display and the flags for a
 * running video and a due re-evaluation.
 */
#include "app/cash/ItemCashOut24h.h"

#include "app/cash/Item24hProgress.h"
#include "app/cash/PopupCashOut.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"
#include "rdm/RdmApi.h"

#include <algorithm>

namespace Quorvin {

namespace {

Status24hView BindCardView(LayoutBinding& layout, const std::string& name) {
    Status24hView view;
    view.root = layout.require(name).Self();
    if (auto* slider = layout.findComponent<engine::ui::Image>(name + "Slider"))
        view.videoSlider = slider->Self<engine::ui::Image>();
    if (auto* count = layout.findComponent<engine::ui::Text>(name + "Count"))
        view.textVideos = count->Self<engine::ui::Text>();
    if (auto* ask = layout.findComponent<engine::ui::Text>(name + "Ask"))
        view.textAsk = ask->Self<engine::ui::Text>();
    return view;
}

void SetCardText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

} // namespace

ItemCashOut24h* ItemCashOut24h::Create(engine::World& world, engine::Transform& parent) {
    // Declared outside the try so that the catch can destroy a half-bound card; it is still empty
    // when loading or building the layout is what failed.
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(world.engine(), kLayout);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world, doc, &parent);
        made = built.root;
        made->SetName("ItemCashOut24h");
        LayoutBinding layout(doc, built);
        ItemCashOut24h& card = made->AddComponent<ItemCashOut24h>();
        card.bind(layout);
        layout.finish();
        return &card;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("the 24-hour card cannot be made: {}", e.what());
        if (made) world.DestroyImmediate(*made);
        return nullptr;
    }
}

// The list checks the stored status before it calls this hook, but setData then runs the rule,
// which may move the order to a state without a card; the fresh card is destroyed in that case.
void ItemCashOut24h::placeInLists() {
    PopupCashOut::add24hCard = [](engine::Transform& content, Currency currency) {
        ItemCashOut24h* card = Create(content.gameObject().world(), content);
        if (card && !card->setData(currency)) card->world().Destroy(card->gameObject());
    };
}

void ItemCashOut24h::bind(LayoutBinding& layout) {
    status24hPending = BindCardView(layout, "StatusPending");
    status24hProcessing = BindCardView(layout, "StatusProcessing");
    status24hLogin = BindCardView(layout, "StatusLogin");
    status24hCongrats = BindCardView(layout, "StatusCongrats");
    progressSlider = layout.require<engine::ui::Image>("ProgressSlider").Self<engine::ui::Image>();
    itemProgressPending = Item24hProgress::bind(layout, "MarkerPending").Self<Item24hProgress>();
    itemProgressProcessing = Item24hProgress::bind(layout, "MarkerProcessing").Self<Item24hProgress>();
    itemProgressSuccessful = Item24hProgress::bind(layout, "MarkerSuccessful").Self<Item24hProgress>();
    nodeProgressNormal_Login = ItemNode::bind(layout, "NodeProgress").Self<ItemNode>();
    nodeIconPPAM = ItemNode::bind(layout, "NodeIcon").Self<ItemNode>();
    textAmount = layout.require<engine::ui::Text>("TextAmount").Self<engine::ui::Text>();
    textOutOrder = layout.require<engine::ui::Text>("TextOutOrder").Self<engine::ui::Text>();
    layout.action("watchPending", [this] { onClickButtonWatchAdPending(); });
    layout.action("watchProcessing", [this] { onClickButtonWatchAdProcessing(); });
}

bool ItemCashOut24h::setData(Currency cur) {
    currency = cur;
    const int counter = RdmNS::RdmApi::GetShowAdNumber();
    // The number of videos comes from the PayPal items whatever the card's currency. Show reads it
    // from the same place, so the figure on display is the one the rule was given.
    const int pendingVideos = CashOutRules::pendingRequirement(RdmNS::RdmApi::GetAllItems("PayPal"));
    const Rdm24hStatus status =
        CashOutRules::evaluate24h(engine().securePrefs(), engine().prefs(), currency, counter, pendingVideos);
    Show(status);
    return CashOutRules::has24hCard(status);
}

void ItemCashOut24h::Show(Rdm24hStatus status) {
    // Stopped before anything else, even when the card is about to be hidden: the routine carries
    // the status it was started for and would go on writing that step's time.
    countdown_.Stop();
    shown_ = status;
    if (!CashOutRules::has24hCard(status)) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    engine::PrefStore& secure = engine().securePrefs();
    const int counter = RdmNS::RdmApi::GetShowAdNumber();
    myCash = CashOutHelper::getAmountCashOut24h(secure, currency);
    SetCardText(textAmount, engine::FormatComposite(kAmountFormat, {myCash}));
    if (nodeIconPPAM) nodeIconPPAM->setPositive(currency == Currency::PayPal);
    for (const Status24hView* view :
         {&status24hPending, &status24hProcessing, &status24hLogin, &status24hCongrats})
        if (view->root) view->root->SetActive(false);
    if (nodeProgressNormal_Login) nodeProgressNormal_Login->setPositive(status != Rdm24hStatus::Login);
    struct Steps {
        bool pending[2], processing[2], successful[2]; // active, done
        float slider;
    };
    // Each pair holds the active and done flags for Item24hProgress::set. Processing, for example,
    // gives {true, true}, {true, false}, {false, false}: the first step ticked, the second
    // blinking with its countdown, the third without tick or picture, and the bar at 0.5.
    Steps steps{};
    switch (status) {
    case Rdm24hStatus::Pending: {
        steps = {{true, false}, {false, false}, {false, false}, kPendingSlider};
        const int needed = CashOutRules::pendingRequirement(RdmNS::RdmApi::GetAllItems("PayPal"));
        ShowVideos(status24hPending,
                   CashOutRules::videosSince(CashOutHelper::getWatchedAdsOnStart24hPending(secure, currency),
                                             counter),
                   needed);
        SetCardText(status24hPending.textAsk, engine::FormatComposite(kPendingAsk, {needed}));
        break;
    }
    case Rdm24hStatus::Processing: {
        steps = {{true, true}, {true, false}, {false, false}, kProcessingSlider};
        const int needed = CashOutRules::kProcessingVideos;
        ShowVideos(status24hProcessing,
                   CashOutRules::videosSince(
                       CashOutHelper::getWatchedAdsOnStart24hProcessing(secure, currency), counter),
                   needed);
        SetCardText(status24hProcessing.textAsk, engine::FormatComposite(kProcessingAsk, {needed}));
        SetCardText(textOutOrder, engine::FormatComposite(kProcessingOutOrder, {needed}));
        break;
    }
    case Rdm24hStatus::Login: {
        // The first two steps are behind and the third has not begun, so no marker blinks and the
        // bar stays at the place it has for Processing.
        steps = {{true, true}, {true, true}, {false, false}, kProcessingSlider};
        // Clamped so that text and bar agree: videos beyond the day's number still read as a full
        // day, and the bar stays between 0 and 1.
        const int videos =
            std::clamp(CashOutRules::videosSince(
                           CashOutHelper::getWatchedAdsOnStartStatusLogin24h(secure, currency), counter),
                       0, CashOutRules::kLoginVideosPerDay);
        if (status24hLogin.root) status24hLogin.root->SetActive(true);
        SetCardText(status24hLogin.textAsk,
                    engine::FormatComposite(
                        kLoginAsk, {CashOutHelper::getDayCountLoggedInStatusLogin24h(secure, currency)}));
        SetCardText(status24hLogin.textVideos, engine::FormatComposite(kLoginVideos, {videos}));
        if (status24hLogin.videoSlider)
            status24hLogin.videoSlider->SetFillAmount(float(videos) / CashOutRules::kLoginVideosPerDay);
        break;
    }
    default:
        steps = {{true, true}, {true, true}, {true, true}, 1.0f};
        if (status24hCongrats.root) status24hCongrats.root->SetActive(true);
        break;
    }
    if (progressSlider) progressSlider->SetFillAmount(steps.slider);
    if (itemProgressPending) itemProgressPending->set(steps.pending[0], steps.pending[1]);
    if (itemProgressProcessing) itemProgressProcessing->set(steps.processing[0], steps.processing[1]);
    if (itemProgressSuccessful) itemProgressSuccessful->set(steps.successful[0], steps.successful[1]);
    if (textOutOrder) textOutOrder->gameObject().SetActive(status == Rdm24hStatus::Processing);
    StartCountdown(status);
}

// Three videos of four fill the bar to 0.75. Five of four fill it to 1 while the text reads "5 /
// 4", as only the bar is clamped; a need of zero counts as 1 in the division, which would
// otherwise be by zero.
void ItemCashOut24h::ShowVideos(const Status24hView& view, int videos, int needed) {
    if (view.root) view.root->SetActive(true);
    if (view.videoSlider)
        view.videoSlider->SetFillAmount(std::clamp(float(videos) / float(std::max(needed, 1)), 0.0f, 1.0f));
    SetCardText(view.textVideos, engine::FormatComposite(kVideosFormat, {videos, needed}));
}

// The login and finished states have no time to run down. The time is written once here because
// the routine waits a second before its own first write.
void ItemCashOut24h::StartCountdown(Rdm24hStatus status) {
    if (status != Rdm24hStatus::Pending && status != Rdm24hStatus::Processing) return;
    WriteTimeLeft(status);
    countdown_ = StartRoutine(Countdown(status), "24h card countdown");
}

void ItemCashOut24h::WriteTimeLeft(Rdm24hStatus status) {
    engine::PrefStore& secure = engine().securePrefs();
    const bool pending = status == Rdm24hStatus::Pending;
    const auto left = pending ? CashOutRules::pendingTimeLeft(secure, currency)
                              : CashOutRules::processingTimeLeft(secure, currency);
    Item24hProgress* marker = pending ? itemProgressPending.get() : itemProgressProcessing.get();
    if (marker && marker->textOrderTime)
        marker->textOrderTime->SetText(kOrderTimePrefix +
                                       CashOutHelper::exchangeSecondsToFormattedTime(double(left.count())) +
                                       kOrderTimeSuffix);
}

// The time left is read from the stores at each tick instead of being counted down, so late ticks
// do not add up to an error. The last value is written before the loop ends.
engine::Routine ItemCashOut24h::Countdown(Rdm24hStatus status) {
    engine::PrefStore& secure = engine().securePrefs();
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        WriteTimeLeft(status);
        const auto left = status == Rdm24hStatus::Pending
                              ? CashOutRules::pendingTimeLeft(secure, currency)
                              : CashOutRules::processingTimeLeft(secure, currency);
        if (left.count() <= 0) break;
    }
    // The window is over: the rule starts a new one, at the next frame, once this routine is done.
    reevaluate_ = true;
}

// setData stops countdown_ through Show and may start a new one, so it runs here and not inside
// the routine it would stop. The flag is cleared first, leaving it free for the next countdown to
// set.
void ItemCashOut24h::Update() {
    if (!reevaluate_) return;
    reevaluate_ = false;
    setData(currency);
}

void ItemCashOut24h::onClickButtonWatchAdPending() {
    Watch(kPendingPlacement, false);
}

void ItemCashOut24h::onClickButtonWatchAdProcessing() {
    Watch(kProcessingPlacement, true);
}

void ItemCashOut24h::Watch(const char* placement, bool processing) {
    if (PopupCashOut* list = PopupCashOut::instance()) list->checkToRemoveTutorial();
    const Rdm24hStatus expected = processing ? Rdm24hStatus::Processing : Rdm24hStatus::Pending;
    // One video at a time, and just for the state on display: a press for a step that has passed
    // asks for nothing.
    if (videoPending_ || shown_ != expected) return;
    videoPending_ = true;
    engine::Ref<ItemCashOut24h> self = Self<ItemCashOut24h>();
    engine::PrefStore& secure = engine().securePrefs();
    const Currency cur = currency;
    // The card may be destroyed while the video plays, so the callbacks test self before touching
    // it and take the store and currency from their own captures. A pending video needs no rule
    // call of its own, as setData runs the rule with the current counter.
    auto success = [self, &secure, cur, processing] {
        // The processing video's own test runs on the stores even when the card has gone.
        if (processing) CashOutRules::onProcessingVideo(secure, cur, RdmNS::RdmApi::GetShowAdNumber());
        if (!self) return;
        self->videoPending_ = false;
        self->setData(cur);
    };
    auto failed = [self] {
        if (self) self->videoPending_ = false;
    };
    // Both callbacks are moved into whichever call is made, so this branch has to return before
    // the second one.
    if (showRewardedVideo) {
        showRewardedVideo(placement, std::move(success), std::move(failed));
        return;
    }
    RdmHelper::showRewardedVideoValidated(engine(), placement, std::move(success), std::move(failed));
}

// A hidden card writes no time; Show is what starts the countdown again.
void ItemCashOut24h::OnDisable() {
    countdown_.Stop();
}

} // namespace Quorvin
