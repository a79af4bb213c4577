#pragma once

#include "app/popups/Popup.h"
#include "core/events/GameEvents.h"
#include "engine/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace Quorvin {

class ItemNode;

// The menu's first panel: its buttons pop in one after another, and the no-adverts offer shows
// while that product is not owned.
class PanelMenu : public engine::Behaviour,
                  public Tessal::GameCore::EventListener<Tessal::GameCore::PurchaseSuccessEvent> {
public:
    std::vector<engine::Ref<engine::GameObject>> animatedObjects;
    engine::Ref<engine::GameObject> nodePurchaseNoAds;
    // The store's purchase of the no-adverts product; until the store exists a press is logged.
    static inline std::function<void()> purchaseNoAds;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::PurchaseSuccessEvent e) override;
    void onPurchaseNoAds();
};

// A variant of the settings: the same three toggles and the privacy link, on a menu panel that can
// give way to the high-score panel. It fades in and out, and its panels slide.
class PopupMenu : public Popup {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kPopStagger = 0.1f;
    static constexpr float kSlideSeconds = 0.35f;

    static PopupMenu* instance() { return instance_.get(); }

    engine::Ref<ItemNode> nodeMusic;
    engine::Ref<ItemNode> nodeSound;
    engine::Ref<ItemNode> nodeVibration;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<PanelMenu> panelMenu;
    engine::Ref<engine::GameObject> panelHighscore;

    void Awake() override;
    void OnDestroy() override;
    void bind(LayoutBinding& layout) override;
    void Open() override;

    void onPrivacyPolicy();
    // Slides the menu panel out by the canvas's width and `panel` in.
    void showPanel(engine::GameObject& panel);
    void showMenu();

protected:
    void animateOpenScripting() override;
    void animateCloseScripting() override;

private:
    void ShowSettings();
    float CanvasWidth() const;

    static inline engine::Ref<PopupMenu> instance_;
    engine::Ref<engine::GameObject> shownPanel_;
};

} // namespace Quorvin
