#pragma once

#include "app/cash/CashOutViews.h"
#include "app/popups/PressGuard.h"
#include "cashout/CashOutEvents.h"
#include "cashout/RdmOrderStatus.h"
#include "core/events/EventManager.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "meta/Currency.h"
#include "rdm/RdmConfig.h"

#include <functional>
#include <string_view>

namespace engine {
class Engine;
class Transform;
} // namespace engine

namespace Quorvin {

class LayoutBinding;

// One item of the cash-out list: its order evaluated from the stored facts each time it is shown,
// and the one view of the state it is in (a hidden row for an order gone for good). Its buttons
// each act once per press, and a video asked for is asked once until it answers.
class ILvCashOut : public engine::Behaviour, public Tessal::GameCore::EventListener<RedeemEmailSuccessEvent> {
public:
    static constexpr float kHeight = 400;
    static constexpr float kLoginHeight = 800;
    static constexpr float kDeliveryFillSeconds = 0.5f;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kDeliveryPlacement = "delivery_watch_ad";
    static constexpr const char* kFillFormat = "${0:#,##0.#0} / ${1:#,##0.#0}";
    static constexpr const char* kAskToWatchFormat =
        "You Mush Watch <color=#E06354><size=60>{0}</size></color> videos to activate order";
    static constexpr const char* kVideosFormat = "{0}/{1}";
    static constexpr const char* kNotEnoughMoney = "Not enough money";
    static constexpr const char* kPayPalTemplate = "UI/CashOut/ILvCashOutPP.xml";
    static constexpr const char* kAmazonTemplate = "UI/CashOut/ILvCashOutAM.xml";

    // How the row asks for a rewarded video; unset, the rewarded-video gateway. Tests answer it.
    using VideoRequest = std::function<void(std::string_view placement, std::function<void()> onSuccess,
                                            std::function<void()> onFailed)>;
    static inline VideoRequest showRewardedVideo;

    StatusCashOutRedeem statusRedeem;
    StatusCashOutDeliveryAd statusDelivery;
    StatusCashOutPreOrder statusPreOrder;
    StatusCashOutCongrats statusCongrats;
    StatusCashOutLogin statusLogin;

    RdmNS::RdmItem rdmItem;
    Currency currency = Currency::PayPal;
    int index = 0;
    double myCash = 0;

    // A row from the currency's template under `parent`; null, logged, when the template is
    // missing or broken.
    static ILvCashOut* Create(engine::Engine& engine, engine::Transform& parent, Currency currency);

    void setData(const RdmNS::RdmItem& item, Currency currency, int index);
    void onClickButtonRedeem();
    void onClickButtonDeliveryWatchAd();
    void onClickButtonRequestOrder();

    // The state the row shows (Disappeared: the row is hidden).
    RdmItemStatus shown() const { return shown_; }
    // Called before a button acts: the list's tutorial goes once the player uses a row.
    std::function<void()> beforeButton;

    void OnEvent(RedeemEmailSuccessEvent e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void bind(LayoutBinding& layout);
    // Evaluates the order afresh and shows the view of its state.
    void Evaluate();
    void Show(RdmItemStatus status, float deliveryFillSeconds);
    void ShowDelivery(float fillSeconds);
    void ShowLogin();
    void SetHeight(float height);
    void StartCountdown();
    engine::Routine Countdown();
    // The count of the delivery shown, after its fill: enough videos move it to PreOrder.
    void AfterDeliveryFill();
    // The account or request popup of this item, evaluated again when it closes.
    template <class ItemPopup> void OpenItemPopup(ItemPopup* popup);

    RdmItemStatus shown_ = RdmItemStatus::Redeem;
    engine::RoutineHandle countdown_;
    engine::TweenHandle deliveryFill_;
    PressGuard redeemPresses_, watchPresses_, requestPresses_;
    bool videoPending_ = false;
    bool popupOpen_ = false; // the account or request popup of this row is up
    uint64_t shownGeneration_ = 0;
};

} // namespace Quorvin
