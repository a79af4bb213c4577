/*
 * Builds one cash-out row from its template and keeps it in step with the stored order. Evaluate
 * works out the order's state from the stored data, the balance and the video counter, and Show
 * then switches to that state's view and starts the countdown or bar fill it needs. Button
 * presses, closing popups, finished videos, ended countdowns and the email event lead back to
 * these two. A new Show ends the previous countdown and fill, so timed work belongs to the state
 * on display.
 */
#include "app/cash/ILvCashOut.h"

#include "app/cash/PopupInputEmail.h"
#include "app/cash/PopupOrderRequest.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutOrders.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "rdm/RdmApi.h"

namespace Quorvin {

namespace {

using GameEvents = Tessal::GameCore::EventManager;

template <class Widget> engine::Ref<Widget> RowWidget(LayoutBinding& layout, const std::string& name) {
    return layout.require<Widget>(name).template Self<Widget>();
}

int RowCounter() {
    return RdmNS::RdmApi::GetShowAdNumber();
}

} // namespace

ILvCashOut* ILvCashOut::Create(engine::Engine& engine, engine::Transform& parent, Currency currency) {
    const char* path = currency == Currency::PayPal ? kPayPalTemplate : kAmazonTemplate;
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(engine, path);
        if (doc.kind != "ILvCashOut")
            throw engine::ui::LayoutError(std::string(path) + ": the template is no ILvCashOut");
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(engine.world(), doc, &parent);
        // Kept outside the try block's locals so that a failure while binding can still remove the
        // row that was built.
        made = built.root;
        LayoutBinding layout(doc, built);
        ILvCashOut& row = made->AddComponent<ILvCashOut>();
        row.bind(layout);
        layout.finish();
        return &row;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("cash-out row cannot show: {}", e.what());
        if (made) engine.world().DestroyImmediate(*made);
        return nullptr;
    }
}

// The braces fill each struct by position, so the order here must match the field order in
// CashOutViews.h. Swapping two texts would still compile and write values into the wrong elements.
void ILvCashOut::bind(LayoutBinding& layout) {
    using engine::ui::Image;
    using engine::ui::Text;
    statusRedeem = {layout.require("StatusRedeem").Self(), RowWidget<Text>(layout, "RedeemAmount"),
                    RowWidget<Image>(layout, "RedeemBarFill"), RowWidget<Text>(layout, "RedeemFill")};
    statusDelivery = {layout.require("StatusDelivery").Self(),   RowWidget<Text>(layout, "DeliveryAmount"),
                      RowWidget<Text>(layout, "DeliveryAsk"),    RowWidget<Text>(layout, "DeliveryTimeLeft"),
                      RowWidget<Text>(layout, "DeliveryVideos"), RowWidget<Image>(layout, "DeliveryBarFill")};
    statusPreOrder = {layout.require("StatusPreOrder").Self(), RowWidget<Text>(layout, "PreOrderAmount"),
                      RowWidget<Text>(layout, "PreOrderTimeLeft")};
    statusLogin = {layout.require("StatusLogin").Self(), RowWidget<Image>(layout, "LoginSlider"),
                   RowWidget<Text>(layout, "LoginAmount"), RowWidget<Text>(layout, "LoginVideos"),
                   RowWidget<Text>(layout, "LoginAsk")};
    statusCongrats = {layout.require("StatusCongrats").Self(), RowWidget<Text>(layout, "CongratsAmount")};
    layout.action("redeem", [this] { onClickButtonRedeem(); });
    layout.action("watch", [this] { onClickButtonDeliveryWatchAd(); });
    layout.action("request", [this] { onClickButtonRequestOrder(); });
}

void ILvCashOut::OnEnable() {
    GameEvents::AddListener<RedeemEmailSuccessEvent>(this);
}

void ILvCashOut::OnDisable() {
    GameEvents::RemoveListener<RedeemEmailSuccessEvent>(this);
}

// The event does not say which item it concerns, so a listening row simply evaluates its own order
// again.
void ILvCashOut::OnEvent(RedeemEmailSuccessEvent) {
    Evaluate();
}

// Item, currency and index must all be stored before Evaluate, which uses the three together to
// find and judge the order.
void ILvCashOut::setData(const RdmNS::RdmItem& item, Currency cur, int itemIndex) {
    rdmItem = item;
    currency = cur;
    index = itemIndex;
    Evaluate();
}

void ILvCashOut::Evaluate() {
    // Refreshed before Show, which draws the redeem bar from it; the redeem button also relies on
    // this value after its own Evaluate.
    myCash = RdmCurrencyHelper::cashOf(currency);
    const RdmItemStatus status =
        CashOutRules::evaluateItem(engine().securePrefs(), currency, index, rdmItem, RowCounter());
    // Zero seconds sets a delivery bar at once; only a video just watched animates it.
    Show(status, 0);
}

void ILvCashOut::Show(RdmItemStatus status, float deliveryFillSeconds) {
    shown_ = status;
    // Marks callbacks of an earlier view as stale: a fill remembers the generation it started in
    // and does nothing if the number has moved on.
    ++shownGeneration_;
    countdown_.Stop();
    deliveryFill_.Kill();
    const std::string amount = engine::FormatComposite(kRowAmountFormat, {rdmItem.value});
    // At most one view stays active. For Disappeared none matches, and the whole row is hidden
    // below.
    const auto only = [status](RdmItemStatus mine, const engine::Ref<engine::GameObject>& view) {
        if (view) view->SetActive(status == mine);
    };
    only(RdmItemStatus::Redeem, statusRedeem.view);
    only(RdmItemStatus::Delivery, statusDelivery.view);
    only(RdmItemStatus::PreOrder, statusPreOrder.view);
    only(RdmItemStatus::Login, statusLogin.view);
    only(RdmItemStatus::Congrats, statusCongrats.view);
    gameObject().SetActive(status != RdmItemStatus::Disappeared);
    SetHeight(status == RdmItemStatus::Login ? kLoginHeight : kHeight);
    switch (status) {
    case RdmItemStatus::Redeem:
        SetTextOf(statusRedeem.textAmount, amount);
        // An item without a positive value gets an empty bar instead of a division by zero. With
        // $5 towards $20 the fill is 0.25, and a balance above the price is capped at 1 by
        // SetFillOf.
        SetFillOf(statusRedeem.barFill, rdmItem.value > 0 ? myCash / rdmItem.value : 0);
        SetTextOf(statusRedeem.textFill, engine::FormatComposite(kFillFormat, {myCash, rdmItem.value}));
        break;
    case RdmItemStatus::Delivery:
        SetTextOf(statusDelivery.textAmount, amount);
        ShowDelivery(deliveryFillSeconds);
        StartCountdown();
        break;
    case RdmItemStatus::PreOrder:
        SetTextOf(statusPreOrder.textAmount, amount);
        StartCountdown();
        break;
    case RdmItemStatus::Login:
        SetTextOf(statusLogin.textAmount, amount);
        ShowLogin();
        break;
    case RdmItemStatus::Congrats:
        SetTextOf(statusCongrats.textAmount, amount);
        break;
    case RdmItemStatus::Disappeared:
        break;
    }
}

void ILvCashOut::SetHeight(float height) {
    // Only the height changes; the width stays as the layout made it.
    engine::ui::RectTransform& rect = engine::ui::RectTransformOf(gameObject());
    rect.SetSizeDelta({rect.sizeDelta().x, height});
    // The list's rows stack by their heights: lay it out now, not at the next frame.
    if (auto* ui = engine().FindService<engine::ui::UiSystem>()) ui->Layout();
}

void ILvCashOut::ShowDelivery(float fillSeconds) {
    // Progress is measured against the counter value stored when the delivery started, not against
    // the counter's total.
    const int needed = CashOutRules::deliveryRequirement(rdmItem);
    const int videos = CashOutRules::videosSince(
        CashOutHelper::getWatchedAdsOnStartDelivery(engine().securePrefs(), currency, index), RowCounter());
    SetTextOf(statusDelivery.textAskToWatch, engine::FormatComposite(kAskToWatchFormat, {needed}));
    // With 3 of 5 videos the target is 0.6. The bar stops at 1 while the text keeps the real
    // count, and a requirement of zero or less counts as full.
    const double target = needed > 0 ? std::min(1.0, static_cast<double>(videos) / needed) : 1.0;
    engine::Ref<ILvCashOut> self = Self<ILvCashOut>();
    // The counts are captured by value, so the text written when the fill ends belongs to the same
    // moment as the bar's target.
    const auto written = [self, videos, needed] {
        if (self)
            SetTextOf(self->statusDelivery.textVideos,
                      engine::FormatComposite(kVideosFormat, {videos, needed}));
    };
    if (fillSeconds <= 0 || !statusDelivery.barFill) {
        SetFillOf(statusDelivery.barFill, target);
        written();
        return;
    }
    engine::Ref<engine::ui::Image> bar = statusDelivery.barFill;
    const uint64_t generation = shownGeneration_;
    // Starts from the fill now on screen, so the bar grows on from the previous video's level
    // instead of from empty. Unscaled time keeps it moving when game time is slowed or stopped.
    deliveryFill_ =
        engine::Tweens::Of(*this)
            .FromTo<double>([bar](double v) { SetFillOf(bar, v); }, bar->fillAmount(), target, fillSeconds)
            .SetUpdate(engine::TimeMode::Unscaled)
            .SetLink(*this)
            .OnComplete([self, written, generation] {
                // The row may have been destroyed or shown again since the fill began; an old fill
                // must not write its count or test the delivery for the new view.
                if (!self || self->shownGeneration_ != generation) return;
                written();
                self->AfterDeliveryFill();
            });
}

// Runs after the fill so that the player sees the bar reach its target before the view changes.
// While the order stays in Delivery the view is already right and is left alone.
void ILvCashOut::AfterDeliveryFill() {
    const RdmItemStatus status =
        CashOutRules::onDeliveryVideo(engine().securePrefs(), currency, index, rdmItem, RowCounter());
    if (status != RdmItemStatus::Delivery) Evaluate();
}

void ILvCashOut::ShowLogin() {
    engine::PrefStore& secure = engine().securePrefs();
    // The login phase has its own stored starting count, so videos watched for the delivery are
    // measured separately from these.
    const LoginProgress login = LoginProgress::of(
        CashOutHelper::getDayCountLoggedInStatusLogin(secure, currency, index),
        CashOutRules::videosSince(CashOutHelper::getWatchedAdsOnStartStatusLogin(secure, currency, index),
                                  RowCounter()));
    SetTextOf(statusLogin.textAskLogin, login.askLogin);
    SetTextOf(statusLogin.textVideos, login.videos);
    SetFillOf(statusLogin.sliderVideos, login.slider);
}

// Stopping the old routine first keeps two countdowns from writing to the same row.
void ILvCashOut::StartCountdown() {
    countdown_.Stop();
    countdown_ = StartRoutine(Countdown(), "cash-out row countdown");
}

engine::Routine ILvCashOut::Countdown() {
    // The state is read once, which is enough because Show stops this routine before another
    // state's view takes over.
    const bool delivery = shown_ == RdmItemStatus::Delivery;
    const engine::Ref<engine::ui::Text> text =
        delivery ? statusDelivery.textTimeLeft : statusPreOrder.textTimeLeft;
    // The time left is read from the stored start each second, on the cash-out clock.
    while (true) {
        const auto left = delivery ? CashOutRules::deliveryTimeLeft(engine().securePrefs(), currency, index)
                                   : CashOutRules::preOrderTimeLeft(engine().securePrefs(), currency, index);
        SetTextOf(text, CashOutHelper::exchangeSecondsToFormattedTime(static_cast<double>(left.count())));
        // Tested after the text is written, so the last value is shown before the loop ends. A
        // window that has already ended leaves without waiting a second.
        if (left.count() <= 0) break;
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    // The rules handle the ended window first, so that Evaluate reads the outcome. Evaluate stays
    // last because Show stops countdown_ and may start a new one for the next state.
    CashOutRules::onWindowEnded(engine().securePrefs(), currency, index);
    Evaluate();
}

void ILvCashOut::onClickButtonRedeem() {
    // A refused press stops here, before beforeButton runs. popupOpen_ keeps a second popup from
    // opening over the row's first.
    if (!redeemPresses_.take(engine().time().realtimeSinceStartup) || popupOpen_) return;
    if (beforeButton) beforeButton();
    // What the row shows may be older than the store: act on the state as it is now.
    Evaluate();
    if (shown_ != RdmItemStatus::Redeem) return;
    // An order being submitted can still read as Redeem, so the state test alone would let the
    // player open the email popup again for it.
    if (CashOutOrders::isSubmittingItem(engine().securePrefs(), currency, index)) {
        engine::Log::Info("cash-out: {} item {} has its order on the way",
                          CashOutHelper::currencyName(currency), index);
        return;
    }
    // Compares with the balance that Evaluate has just refreshed, not the one from when the row
    // was first drawn.
    if (!CashOutRules::canRedeem(myCash, rdmItem)) {
        CanvasGlobal::showToast(kNotEnoughMoney, kToastSeconds);
        return;
    }
    OpenItemPopup(CanvasGlobal::showPopupInputEmail());
}

void ILvCashOut::onClickButtonDeliveryWatchAd() {
    // videoPending_ spans the whole request, however long the answer takes, whereas the press
    // guard only judges the press itself.
    if (!watchPresses_.take(engine().time().realtimeSinceStartup) || videoPending_) return;
    if (beforeButton) beforeButton();
    if (shown_ != RdmItemStatus::Delivery) return;
    // Set before the request goes out, so an answer that arrives during the call clears it and is
    // not overwritten afterwards.
    videoPending_ = true;
    // The answer may come after the row is gone, so both callbacks hold a Ref and test it before
    // touching the row.
    engine::Ref<ILvCashOut> self = Self<ILvCashOut>();
    auto success = [self] {
        if (!self) return;
        // Cleared on success and on failure alike; if either left it set, the watch button would
        // stay dead for this row.
        self->videoPending_ = false;
        // The counter has moved: the view again, its bar filling over half a second, and the
        // delivery test once it has filled.
        if (CashOutHelper::getRdmItemStatus(self->engine().securePrefs(), self->currency, self->index) ==
            RdmItemStatus::Delivery)
            self->Show(RdmItemStatus::Delivery, kDeliveryFillSeconds);
        else
            self->Evaluate();
    };
    auto failed = [self] {
        if (self) self->videoPending_ = false;
    };
    if (showRewardedVideo)
        showRewardedVideo(kDeliveryPlacement, std::move(success), std::move(failed));
    else
        RdmHelper::showRewardedVideoValidated(engine(), kDeliveryPlacement, std::move(success),
                                              std::move(failed));
}

void ILvCashOut::onClickButtonRequestOrder() {
    if (!requestPresses_.take(engine().time().realtimeSinceStartup) || popupOpen_) return;
    if (beforeButton) beforeButton();
    // The waiting time may have run out since the row was drawn, so the state is evaluated again
    // and the request popup opens only if it is still PreOrder.
    Evaluate();
    if (shown_ != RdmItemStatus::PreOrder) return;
    OpenItemPopup(CanvasGlobal::showPopupOrderRequest());
}

template <class ItemPopup> void ILvCashOut::OpenItemPopup(ItemPopup* popup) {
    // A popup that could not be made leaves popupOpen_ false; setting it first would block the
    // redeem and request buttons, as no closing would ever clear it.
    if (!popup) return;
    popupOpen_ = true;
    popup->setData(rdmItem, currency, index);
    // The row shows what the popup left behind once it has closed.
    engine::Ref<ILvCashOut> self = Self<ILvCashOut>();
    popup->setOnClosedListener([self] {
        if (!self) return;
        // Both item popups share this path, so closing either one frees both buttons and redraws
        // the row from the store.
        self->popupOpen_ = false;
        self->Evaluate();
    });
}

} // namespace Quorvin
