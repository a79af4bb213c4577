/*
 * Runs a settings popup whose menu panel and high-score panel trade places by sliding sideways.
 * The layout is wired once in bind, opening refreshes the toggles first, and the two animation
 * overrides fade the popup in and out. shownPanel_ holds the panel that has displaced the menu and
 * is empty while the menu is in front, which is how showMenu knows what to slide away. The tweens
 * run in unscaled time, so a paused game doesn't hold them up. The menu panel also listens for
 * purchases while enabled, to withdraw its no-adverts offer at once.
 */
#include "app/popups/PopupMenu.h"

#include "app/ProductInfo.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "app/popups/SettingToggles.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "meta/IAPHelper.h"
#include "platform/Links.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

void PanelMenu::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::PurchaseSuccessEvent>(this);
    // Ownership is read again on each enable, because a purchase made while the panel was disabled
    // raised an event it did not hear.
    if (nodePurchaseNoAds) nodePurchaseNoAds->SetActive(!IAPHelper::isPurchasedNoAds);
}

void PanelMenu::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::PurchaseSuccessEvent>(this);
}

void PanelMenu::OnEvent(GameCore::PurchaseSuccessEvent e) {
    // The event covers purchases in general, so the product id decides whether this offer is the
    // one to hide.
    if (e.pid == IAPHelper::PID_NO_ADS && nodePurchaseNoAds) nodePurchaseNoAds->SetActive(false);
}

void PanelMenu::onPurchaseNoAds() {
    // Calling an empty std::function throws, so an unset hook must be caught before the call.
    if (purchaseNoAds)
        purchaseNoAds();
    else
        engine::Log::Info("menu: the no-adverts purchase needs the store, which this build does not have");
}

void PopupMenu::Awake() {
    instance_ = Self<PopupMenu>();
}

void PopupMenu::OnDestroy() {
    // A newer menu may have taken the static reference in its own Awake; destroying the older one
    // must then leave it in place.
    if (instance() == this) instance_.Reset();
    Popup::OnDestroy();
}

void PopupMenu::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Music and sound also move the kit's volumes here (not in the menu).
    BindSoundToggles(layout, engine(), KitVolumes::No, nodeMusic, nodeSound, nodeVibration);
    // The fades need a canvas group, so one is added when the template brings none.
    auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::ui::CanvasGroup>();
    canvasGroup = group->Self<engine::ui::CanvasGroup>();

    engine::GameObject& menu = layout.require("PanelMenu");
    PanelMenu& panel = menu.AddComponent<PanelMenu>();
    // The order of the children becomes the order in which the buttons pop in.
    for (engine::Transform* item : layout.require("PanelMenuItems").transform().children())
        panel.animatedObjects.push_back(item->gameObject().Self());
    panel.nodePurchaseNoAds = layout.require("NodePurchaseNoAds").Self();
    // The node was null until the line above, so an earlier OnEnable would have skipped it; the
    // offer's state is therefore set here directly.
    panel.nodePurchaseNoAds->SetActive(!IAPHelper::isPurchasedNoAds);
    panelMenu = panel.Self<PanelMenu>();
    panelHighscore = layout.require("PanelHighscore").Self();
    panelHighscore->SetActive(false);

    layout.action("privacy", [this] { onPrivacyPolicy(); });
    layout.action("noAds", [this] { panelMenu->onPurchaseNoAds(); });
    layout.action("highscore", [this] {
        if (panelHighscore) showPanel(*panelHighscore);
    });
    layout.action("menu", [this] { showMenu(); });
}

void PopupMenu::Open() {
    ShowSettings();
    Popup::Open();
}

void PopupMenu::ShowSettings() {
    ShowSoundSettings(nodeMusic.get(), nodeSound.get(), nodeVibration.get());
}

void PopupMenu::onPrivacyPolicy() {
    Links::open(ProductInfo::of(engine()).privacyPolicy);
}

float PopupMenu::CanvasWidth() const {
    return engine::ui::UiSystem::kCanvasSize.x;
}

void PopupMenu::animateOpenScripting() {
    engine::TweenManager& tweens = engine::Tweens::Of(engine());
    // The popup may have been closed with the high-score panel in front, so each opening puts the
    // menu back at x 0 and forgets the shown panel.
    if (panelHighscore) panelHighscore->SetActive(false);
    shownPanel_.Reset();
    if (panelMenu) {
        engine::Transform& menu = panelMenu->transform();
        // A slide left over from the last showing would drag the menu away from the position set
        // next, so it is killed first.
        tweens.Kill(panelMenu->gameObject().LifeOf());
        menu.SetLocalPosition({0, menu.localPosition().y, menu.localPosition().z});
        panelMenu->gameObject().SetActive(true);
        // The items are shrunk to nothing before the fade starts and grow back only in its
        // completion callback.
        for (const engine::Ref<engine::GameObject>& item : panelMenu->animatedObjects)
            if (item) item->transform().SetLocalScale({0, 0, 1});
    }
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0);
    // The callback holds a checked reference instead of this, since the popup can be destroyed
    // during the fade.
    engine::Ref<PopupMenu> self = Self<PopupMenu>();
    tweens.Fade(*canvasGroup, 1, kFadeSeconds).SetUpdate(engine::TimeMode::Unscaled).OnComplete([self] {
        if (!self || !self->panelMenu) return;
        float delay = 0;
        for (const engine::Ref<engine::GameObject>& item : self->panelMenu->animatedObjects) {
            if (!item) continue;
            engine::Tweens::Of(*self)
                .Scale(item->transform(), 1.0f, kPopSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetDelay(delay)
                .SetUpdate(engine::TimeMode::Unscaled);
            // Only live items advance the delay: three of them start at 0, 0.1 and 0.2 seconds,
            // and a destroyed one leaves no gap.
            delay += kPopStagger;
        }
    });
}

void PopupMenu::animateCloseScripting() {
    if (canvasGroup)
        engine::Tweens::Of(engine())
            .Fade(*canvasGroup, 0, kFadeSeconds)
            .SetUpdate(engine::TimeMode::Unscaled);
    // The routine gets the fade's own length, so the two stay matched when kFadeSeconds changes.
    runCloseRoutine(kFadeSeconds);
}

void PopupMenu::showPanel(engine::GameObject& panel) {
    // Passing the menu itself is refused: it would receive two opposing slides at once.
    if (!panelMenu || &panel == &panelMenu->gameObject()) return;
    engine::TweenManager& tweens = engine::Tweens::Of(engine());
    const float width = CanvasWidth();
    engine::Transform& menu = panelMenu->transform();
    tweens.LocalMoveX(menu, -width, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeMode::Unscaled);
    engine::Transform& in = panel.transform();
    // The panel is placed before it is activated, so it doesn't appear at its old position. With a
    // canvas 1000 wide, it travels from 1000 to 0 while the menu goes from 0 to -1000.
    in.SetLocalPosition({width, in.localPosition().y, in.localPosition().z});
    panel.SetActive(true);
    tweens.LocalMoveX(in, 0, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeMode::Unscaled);
    shownPanel_ = panel.Self();
}

void PopupMenu::showMenu() {
    if (!panelMenu || !shownPanel_) return;
    engine::TweenManager& tweens = engine::Tweens::Of(engine());
    const float width = CanvasWidth();
    // shownPanel_ is reset below, before the slide ends, so the callback needs its own reference
    // to switch the panel off.
    engine::Ref<engine::GameObject> out = shownPanel_;
    tweens.LocalMoveX(out->transform(), width, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeMode::Unscaled)
        .OnComplete([out] {
            if (out) out->SetActive(false);
        });
    tweens.LocalMoveX(panelMenu->transform(), 0, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TimeMode::Unscaled);
    shownPanel_.Reset();
}

} // namespace Quorvin
