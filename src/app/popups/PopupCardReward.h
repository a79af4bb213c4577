#pragma once

#include "app/popups/Popup.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "meta/Currency.h"
#include "rdm/RdmConfig.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Quorvin {

class ItemNode;

// The cash reward card: the amount of a cash event in PayPal or gift-card dollars, and the way to
// take it the event's pick condition asks for (a video, a plain collect). Each of its two actions
// runs at most once per card, whatever the taps, repeated reward notices or second closes: the
// guard is set before the action runs. The back key does nothing here.
class PopupCardReward : public Popup {
public:
    static constexpr double kCloseFadeDelay = 3.0;
    static constexpr float kCloseFadeSeconds = 0.5f;
    static constexpr double kAmountDelay = 0.5;
    static constexpr float kAmountSeconds = 1.0f;
    static constexpr double kProgressDelay = 0.5;
    static constexpr float kProgressFadeSeconds = 0.3f;
    static constexpr const char* kPlacement = "card_reward";
    static constexpr const char* kAmountStart = "+0<size=26> USD</size>";
    static constexpr const char* kAmountFormat = "+{0:#,##0.#0}<size=26>USD</size>";
    static constexpr const char* kProgressFormat = "${0:#,##0.#0} / ${1:#,##0.#0}";
    static constexpr const char* kAmountLeftFormat =
        "Collect another <color=#FFD026>${0:#,##0.#0}</color> to exchange for gift cards!";
    static constexpr const char* kCollectAdLabel = "COLLECT";
    static constexpr const char* kCollectDoubleLabel = "COLLECT X2";

    // How the card asks for its video and its interstitial; unset, the rewarded-video gateway and
    // the ad manager. Tests answer them by hand.
    using VideoRequest = std::function<void(std::string_view placement, std::function<void()> onSuccess,
                                            std::function<void()> onFailed)>;
    using InterstitialRequest = std::function<void(std::function<void()> finished)>;
    static inline VideoRequest showRewardedVideo;
    static inline InterstitialRequest showInterstitial;

    // Settings.
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<ItemNode> nodeCurrencyPPAM; // positive: the PayPal look
    engine::Ref<ItemNode> nodeCollectAd;    // positive: the video button
    engine::Ref<engine::GameObject> buttonClose;
    engine::Ref<engine::ui::CanvasGroup> buttonCloseGroup;
    engine::Ref<engine::GameObject> fxCash;
    engine::Ref<engine::GameObject> iconCurrencyPoint;
    engine::Ref<engine::ui::Text> textCollectAd;
    engine::Ref<engine::ui::CanvasGroup> groupAmountProgress;
    engine::Ref<engine::ui::Image> sliderProgress;
    engine::Ref<engine::ui::Text> textProgress;
    engine::Ref<engine::ui::Text> textAmountLeft;

    // State.
    RdmNS::PickCondition condition = RdmNS::PickCondition::direct;
    std::function<void(engine::Vec3)> callbackOnCollect;
    std::function<void()> callbackOnClosed;
    double amount = 0;
    Currency currency = Currency::PayPal;
    bool isWatchedRewardedAd = false;

    void bind(LayoutBinding& layout) override;
    void setData(double amount, Currency currency, RdmNS::PickCondition condition,
                 std::function<void(engine::Vec3)> callbackOnCollect, std::function<void()> callbackOnClosed);

    void onClickButtonCollectAd();
    void onClickButtonCollect();
    void onClickClose();
    bool onBackPress() override { return false; }

    // What the progress group shows, for a balance and the first item's value.
    static bool showsProgress(bool firstItemInRedeem, double balance, double itemValue);

    bool videoPending() const { return videoPending_; }

protected:
    void onPopupAction(PopupAction action) override;

private:
    void Collect();
    void HideClose();
    void FadeInCloseLater();
    void ShowAmount();
    void ShowProgress();
    static bool FirstItemAwaitsRedeem(engine::Engine& engine, Currency currency);

    engine::TweenHandle closeFade_;
    engine::TweenHandle amountCount_;
    engine::TweenHandle progressFade_;
    // One-shot guards of this card: set before what they guard runs.
    bool collected_ = false;
    bool closeAsked_ = false;
    bool closedRun_ = false;
    bool videoPending_ = false;
    uint64_t card_ = 0; // which setData a late video answer belongs to
};

} // namespace Quorvin
