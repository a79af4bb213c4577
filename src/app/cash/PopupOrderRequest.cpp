#include "app/cash/PopupOrderRequest.h"

#include "app/cash/CashOutViews.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rdm/RdmApi.h"

namespace Quorvin {

void PopupOrderRequest::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    nodeIconPPAM = ItemNode::bind(layout, "NodeIconPPAM").Self<ItemNode>();
    textAmount = layout.require<engine::ui::Text>("TextAmount").Self<engine::ui::Text>();
    textIntro = layout.require<engine::ui::Text>("TextIntro").Self<engine::ui::Text>();
    barFill = layout.require<engine::ui::Image>("BarFill").Self<engine::ui::Image>();
    textFillAmount = layout.require<engine::ui::Text>("TextFillAmount").Self<engine::ui::Text>();
    textWatchAd = layout.require<engine::ui::Text>("TextWatchAd").Self<engine::ui::Text>();
    layout.action("request", [this] { onClickButtonRequest(); });
}

void PopupOrderRequest::setData(const RdmNS::RdmItem& item, Currency cur, int itemIndex) {
    rdmItem = item;
    currency = cur;
    index = itemIndex;
    if (nodeIconPPAM) nodeIconPPAM->setPositive(currency == Currency::PayPal);
    SetTextOf(textAmount, engine::FormatComposite(kPopupAmountFormat, {item.value}));
    const int videos = CashOutRules::videosSince(
        CashOutHelper::getWatchedAdsOnStartOrder(engine().securePrefs(), currency, index),
        RdmNS::RdmApi::GetShowAdNumber());
    canRequest = videos >= kVideos;
    SetTextOf(textWatchAd, engine::FormatComposite(kWatchAdFormat, {kVideos}));
    SetTextOf(textFillAmount, engine::FormatComposite(kFillFormat, {videos, kVideos}));
    SetFillOf(barFill, static_cast<double>(videos) / kVideos);
    ShowTimeLeft();
}

void PopupOrderRequest::ShowTimeLeft() {
    const auto left = CashOutRules::preOrderTimeLeft(engine().securePrefs(), currency, index);
    SetTextOf(textIntro,
              engine::FormatComposite(kIntroFormat, {CashOutHelper::exchangeSecondsToFormattedTime2(
                                                        static_cast<double>(left.count()))}));
}

void PopupOrderRequest::OnEnable() {
    Popup::OnEnable();
    countdown_.Stop();
    countdown_ = StartRoutine(Countdown(), "pre-order countdown");
}

engine::Routine PopupOrderRequest::Countdown() {
    co_await engine::NextFrame{};
    // Read from the stored start each second, so that a clock change or a paused game never
    // leaves the text behind the window.
    while (true) {
        ShowTimeLeft();
        if (CashOutRules::preOrderTimeLeft(engine().securePrefs(), currency, index).count() <= 0) break;
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    if (CashOutHelper::getRdmItemStatus(engine().securePrefs(), currency, index) == RdmItemStatus::PreOrder)
        CashOutRules::onWindowEnded(engine().securePrefs(), currency, index);
    setData(rdmItem, currency, index);
}

void PopupOrderRequest::onClickButtonRequest() {
    if (isRequested || closing()) return;
    engine::PrefStore& secure = engine().securePrefs();
    const int counter = RdmNS::RdmApi::GetShowAdNumber();
    // The state as stored now, and the pre-order's end as of now: the popup may have stood open
    // past it.
    const RdmItemStatus status = CashOutRules::evaluateItem(secure, currency, index, rdmItem, counter);
    if (status != RdmItemStatus::PreOrder) {
        engine::Log::Info("cash-out: {} item {} is {} now; its request popup closes",
                          CashOutHelper::currencyName(currency), index, ToString(status));
        isRequested = true;
        Close();
        return;
    }
    setData(rdmItem, currency, index);
    if (!canRequest) {
        CanvasGlobal::showToast(kNotYet, kToastSeconds);
        return;
    }
    if (!CashOutRules::requestPreOrder(secure, engine().prefs(), currency, index, counter)) return;
    isRequested = true;
    StartRoutine(CloseLater(), "close after the request");
}

engine::Routine PopupOrderRequest::CloseLater() {
    co_await engine::WaitForSecondsRealtime(kCloseDelay);
    if (!closing()) Close();
}

void PopupOrderRequest::disablePopup() {
    world().Destroy(gameObject());
}

} // namespace Quorvin
