/*
 * Runs one cash reward card from filling to closing. setData resets the guards, numbers the card
 * and starts the unscaled tweens it needs. Collecting, directly or after a video, and closing
 * exclude each other: whichever sets its flag first makes the other return. Both lead to Popup's
 * Close, whose steps come back through onPopupAction, where the closed callback runs. bind has to
 * come before setData, since elements not yet bound are skipped.
 */
#include "app/popups/PopupCardReward.h"

#include "ads/AdManager.h"
#include "app/GameSetting.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/text/CompositeFormat.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/IAPHelper.h"
#include "platform/Haptics.h"
#include "rdm/RdmApi.h"

#include <cmath>
#include <fmt/format.h>

namespace Quorvin {

using RdmNS::PickCondition;

namespace {

// One test for both video conditions, shared by the setup, the two collect buttons and the close,
// so that they agree on which way out applies.
bool AsksForVideo(PickCondition condition) {
    return condition == PickCondition::ad || condition == PickCondition::doubleRule;
}

} // namespace

void PopupCardReward::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    textAmount = layout.require<engine::ui::Text>("TextAmount").Self<engine::ui::Text>();
    nodeCurrencyPPAM = ItemNode::bind(layout, "NodeCurrency").Self<ItemNode>();
    nodeCollectAd = ItemNode::bind(layout, "NodeCollectAd").Self<ItemNode>();
    buttonClose = layout.require("ButtonCloseGroup").Self();
    buttonCloseGroup =
        layout.require<engine::ui::CanvasGroup>("ButtonCloseGroup").Self<engine::ui::CanvasGroup>();
    fxCash = layout.require("FxCash").Self();
    iconCurrencyPoint = layout.require("IconCurrencyPoint").Self();
    textCollectAd = layout.require<engine::ui::Text>("TextCollectAd").Self<engine::ui::Text>();
    groupAmountProgress =
        layout.require<engine::ui::CanvasGroup>("GroupAmountProgress").Self<engine::ui::CanvasGroup>();
    sliderProgress = layout.require<engine::ui::Image>("SliderProgress").Self<engine::ui::Image>();
    textProgress = layout.require<engine::ui::Text>("TextProgress").Self<engine::ui::Text>();
    textAmountLeft = layout.require<engine::ui::Text>("TextAmountLeft").Self<engine::ui::Text>();
    layout.action("collectAd", [this] { onClickButtonCollectAd(); });
    layout.action("collect", [this] { onClickButtonCollect(); });
    layout.action("close", [this] { onClickClose(); });
}

void PopupCardReward::setData(double value, Currency cur, PickCondition pick,
                              std::function<void(engine::Vec3)> onCollect, std::function<void()> onClosed) {
    amount = value;
    currency = cur;
    condition = pick;
    callbackOnCollect = std::move(onCollect);
    callbackOnClosed = std::move(onClosed);
    isWatchedRewardedAd = false;
    // Clearing the guards and raising card_ belong together: the flags open the new card, while
    // the new number makes answers still due to the previous one be dropped.
    collected_ = closeAsked_ = closedRun_ = videoPending_ = false;
    ++card_;
    if (fxCash) fxCash->SetActive(true);
    if (AsksForVideo(condition)) {
        if (nodeCollectAd) nodeCollectAd->setPositive(true);
        FadeInCloseLater();
        if (textCollectAd)
            textCollectAd->SetText(condition == PickCondition::doubleRule ? kCollectDoubleLabel
                                                                          : kCollectAdLabel);
    } else {
        if (nodeCollectAd) nodeCollectAd->setPositive(false);
        HideClose();
    }
    if (nodeCurrencyPPAM) nodeCurrencyPPAM->setPositive(currency == Currency::PayPal);
    ShowAmount();
    ShowProgress();
}

void PopupCardReward::HideClose() {
    // The kill comes first: a fade still waiting out its delay would otherwise switch the button
    // back on later through its OnStart.
    closeFade_.Kill();
    if (buttonCloseGroup) buttonCloseGroup->SetAlpha(0);
    if (buttonClose) buttonClose->SetActive(false);
}

// The button stays inactive, not just transparent, through the 3-second delay; OnStart activates
// it and it is fully opaque at 3.5 seconds. Without a canvas group it stays hidden.
void PopupCardReward::FadeInCloseLater() {
    HideClose();
    if (!buttonCloseGroup) return;
    engine::Ref<engine::GameObject> close = buttonClose;
    closeFade_ = engine::Tweens::Of(*this)
                     .Fade(*buttonCloseGroup, 1, kCloseFadeSeconds)
                     .SetDelay(static_cast<float>(kCloseFadeDelay))
                     .SetUpdate(engine::TimeMode::Unscaled)
                     .SetLink(*this)
                     .OnStart([close] {
                         if (close) close->SetActive(true);
                     });
}

// An amount of 2.50 reads +1.25 one second after the start: half a second of delay, then half of
// the one-second linear count. An earlier count is killed so that it can't write its old amount
// over the new one.
void PopupCardReward::ShowAmount() {
    amountCount_.Kill();
    if (!textAmount) return;
    textAmount->SetText(kAmountStart);
    engine::Ref<engine::ui::Text> text = textAmount;
    amountCount_ = engine::Tweens::Of(*this)
                       .FromTo<double>(
                           [text](double v) {
                               if (text) text->SetText(engine::FormatComposite(kAmountFormat, {v}));
                           },
                           0.0, amount, kAmountSeconds)
                       .SetDelay(static_cast<float>(kAmountDelay))
                       .SetEase(engine::Ease::Linear)
                       .SetUpdate(engine::TimeMode::Unscaled)
                       .SetLink(*this);
}

bool PopupCardReward::showsProgress(bool firstItemInRedeem, double balance, double itemValue) {
    // In whole cents: a hundred credits of $0.05 make $5.00, not $4.999999.
    return firstItemInRedeem && std::llround(balance * 100) < std::llround(itemValue * 100);
}

bool PopupCardReward::FirstItemAwaitsRedeem(engine::Engine& engine, Currency cur) {
    return CashOutHelper::getRdmItemStatus(engine.securePrefs(), cur, 0) == RdmItemStatus::Redeem;
}

void PopupCardReward::ShowProgress() {
    progressFade_.Kill();
    if (!groupAmountProgress) return;
    const std::string_view name = RdmCurrencyHelper::currencyName(currency);
    const std::optional<RdmNS::RdmItem> first = RdmNS::RdmApi::GetRdmItemByIndex(name, 0);
    const double balance = RdmCurrencyHelper::cashOf(currency);
    if (!first || !showsProgress(FirstItemAwaitsRedeem(engine(), currency), balance, first->value)) {
        groupAmountProgress->gameObject().SetActive(false);
        return;
    }
    groupAmountProgress->gameObject().SetActive(true);
    groupAmountProgress->SetAlpha(0);
    progressFade_ = engine::Tweens::Of(*this)
                        .Fade(*groupAmountProgress, 1, kProgressFadeSeconds)
                        .SetDelay(static_cast<float>(kProgressDelay))
                        .SetUpdate(engine::TimeMode::Unscaled)
                        .SetLink(*this);
    // The balance is under the value in rounded cents here, so as long as it isn't negative the
    // divisor is above zero. A balance of 3.75 against 5.00 fills 0.75 of the bar and leaves 1.25.
    if (sliderProgress) sliderProgress->SetFillAmount(static_cast<float>(balance / first->value));
    if (textProgress)
        textProgress->SetText(engine::FormatComposite(kProgressFormat, {balance, first->value}));
    if (textAmountLeft)
        textAmountLeft->SetText(engine::FormatComposite(kAmountLeftFormat, {first->value - balance}));
}

void PopupCardReward::onClickButtonCollectAd() {
    if (collected_ || closeAsked_ || closing() || videoPending_ || !AsksForVideo(condition)) return;
    // Set before the request, since an answer may come inside that call; setting it afterwards
    // would leave the card pending for good.
    videoPending_ = true;
    engine::Ref<PopupCardReward> self = Self<PopupCardReward>();
    const uint64_t card = card_;
    // An answer counts only for the card that asked. If card 4 asked and setData has moved on to
    // 5, the late answer changes nothing, not even the new card's videoPending_. An empty self
    // covers a popup destroyed in the meantime.
    auto mine = [self, card] { return self && self->card_ == card; };
    VideoRequest request = showRewardedVideo;
    if (!request)
        request = [&engine = engine()](std::string_view placement, std::function<void()> onSuccess,
                                       std::function<void()> onFailed) {
            RdmHelper::showRewardedVideoValidated(engine, placement, std::move(onSuccess),
                                                  std::move(onFailed));
        };
    request(
        kPlacement,
        [self, mine] {
            if (!mine()) return;
            self->videoPending_ = false;
            if (self->collected_ || self->closedRun_) return;
            self->isWatchedRewardedAd = true;
            self->HideClose();
            self->Collect();
        },
        [self, mine] {
            // No video: the card stays as it was.
            if (mine()) self->videoPending_ = false;
        });
}

void PopupCardReward::onClickButtonCollect() {
    if (AsksForVideo(condition)) return; // only the video takes these
    Collect();
}

void PopupCardReward::Collect() {
    if (collected_ || closeAsked_ || closedRun_) return;
    collected_ = true;
    // The position is read before Close starts taking the card away; without the icon, the card's
    // own position serves.
    const engine::Vec3 at =
        iconCurrencyPoint ? iconCurrencyPoint->transform().position() : transform().position();
    // Moved to a local and cleared, so the callback is spent before it runs, and a setData made
    // from inside it keeps the callback it installs.
    auto collect = std::move(callbackOnCollect);
    callbackOnCollect = nullptr;
    Close();
    if (collect) collect(at);
    if (GameSetting::isVibrationEnabled()) Haptics::continuousOrHeavy(0.3f, 0.3f, 0.05f);
}

void PopupCardReward::onClickClose() {
    if (collected_ || closeAsked_ || closing()) return;
    closeAsked_ = true;
    if (AsksForVideo(condition) && !isWatchedRewardedAd && !IAPHelper::isPurchasedNoAds) {
        engine::Ref<PopupCardReward> self = Self<PopupCardReward>();
        const uint64_t card = card_;
        // closeAsked_ stays set while the interstitial runs, so collect taps do nothing meanwhile.
        // Its end closes the popup only if the same card is still there and not already closing.
        auto finished = [self, card] {
            if (self && self->card_ == card && !self->closing()) self->Close();
        };
        if (showInterstitial)
            showInterstitial(finished);
        else
            AdManager::showInterstitialAd(engine(), finished);
        return;
    }
    Close();
}

void PopupCardReward::onPopupAction(PopupAction action) {
    switch (action) {
    case PopupAction::PreOpen:
        if (GameSetting::isVibrationEnabled()) Haptics::continuousOrHeavy(1.0f, 1.0f, 0.15f);
        return;
    case PopupAction::PreClose:
        if (fxCash) fxCash->SetActive(false);
        return;
    case PopupAction::Closed: {
        if (closedRun_) return;
        // Guard and callback are both spent before the call: closed() may call setData for a next
        // card, and nothing after it touches the fresh state.
        closedRun_ = true;
        auto closed = std::move(callbackOnClosed);
        callbackOnClosed = nullptr;
        if (closed) closed();
        return;
    }
    case PopupAction::None:
        return;
    }
}

} // namespace Quorvin
