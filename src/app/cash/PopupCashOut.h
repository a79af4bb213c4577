#pragma once

#include "app/popups/Popup.h"
#include "cashout/CashOutEvents.h"
#include "core/events/EventManager.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/Currency.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

namespace Quorvin {

class ILvCashOut;
class ItemNode;

// The cash-out list of one currency: the 24-hour cash-out's card at the top while that order is
// under way, one row per redeemable item, and the balance. Everything it shows is read from the
// stores and the SDK when it is filled; it keeps nothing from one opening to the next, since it is
// made anew each time.
class PopupCashOut : public Popup, public Tessal::GameCore::EventListener<RedeemEmailSuccessEvent> {
public:
    static constexpr const char* kMyCashFormat =
        "My cash <color=#FFDA28><size=56>{0:#,##0.#0}</size></color> USD";
    static constexpr const char* kTutorialKey = "tut_cashout_pp";
    static constexpr double kTutorialDelay = 0.5;
    static constexpr const char* kTutorialTextTemplate = "UI/CashOut/TutorialCashOutText.xml";
    static constexpr const char* kTutorialFingerTemplate = "UI/CashOut/TutorialCashOutFinger.xml";
    static constexpr engine::Vec2 kFingerOffset{40, -30};

    static PopupCashOut* instance() { return instance_.get(); }

    // Puts the 24-hour card of `currency` as the first child of `content`, set up for its state;
    // the 24-hour screens fill this in. Unset, no card.
    using Card24hMaker = std::function<void(engine::Transform& content, Currency currency)>;
    static inline Card24hMaker add24hCard;

    engine::Ref<engine::ui::Text> textMyCash;
    engine::Ref<ItemNode> nodeTitlePPAM; // positive: the PayPal title
    engine::Ref<engine::GameObject> contentLayout;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> tutorialText;
    engine::Ref<engine::GameObject> tutorialFinger;
    Currency currency = Currency::PayPal;
    std::vector<engine::Ref<ILvCashOut>> rows;

    void Awake() override;
    void bind(LayoutBinding& layout) override;
    void setData(Currency currency);
    void checkToRemoveTutorial();

    void OnEvent(RedeemEmailSuccessEvent e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void disablePopup() override;

private:
    void WriteMyCash();
    void ClearList();
    engine::Routine ShowTutorialLater();
    void RemoveTutorialObjects();
    void PointFingerAtFirstButton();
    engine::GameObject* MakeTutorialPart(const char* path, engine::Transform& parent);

    engine::RoutineHandle tutorial_;
    static inline engine::Ref<PopupCashOut> instance_;
};

// The way in from the balance counters: the currency's list; closing the PayPal list raises
// Intro24hAMEvent (the Amazon 24-hour cash-out may be introduced then), the Amazon list nothing.
PopupCashOut* openCashOutList(Currency currency);

} // namespace Quorvin
