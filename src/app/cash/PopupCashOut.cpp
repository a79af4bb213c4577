/*
 * Fills and runs the cash-out list of one currency. setData empties the list, adds the 24-hour
 * card through the add24hCard hook, then a row per item from the SDK, and then writes the balance;
 * while the popup is enabled, a RedeemEmailSuccessEvent rewrites the balance alone. The first
 * PayPal list also starts a delayed tutorial, a text and a finger on the panel, which goes when a
 * row or the card is used. The static instance lets the card reach the list for that.
 */
#include "app/cash/PopupCashOut.h"

#include "app/cash/ILvCashOut.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/ServerTimeHelper.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayout.h"
#include "rdm/RdmApi.h"

namespace Quorvin {

namespace {

using GameEvents = Tessal::GameCore::EventManager;

constexpr float kRowSpacing = 28;

} // namespace

void PopupCashOut::Awake() {
    instance_ = Self<PopupCashOut>();
    ServerTimeHelper::getServerTime(engine().securePrefs());
}

void PopupCashOut::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    textMyCash = layout.require<engine::ui::Text>("TextMyCash").Self<engine::ui::Text>();
    panel = layout.require("Panel").Self();
    nodeTitlePPAM = ItemNode::bind(layout, "NodeTitle").Self<ItemNode>();
    engine::GameObject& viewport = layout.require("ListViewport");
    engine::GameObject& content = layout.require("ContentLayout");
    contentLayout = content.Self();
    viewport.AddComponent<engine::ui::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ui::ScrollList>();
    scroll.SetContent(&engine::ui::RectTransformOf(content));
    auto& stack = content.AddComponent<engine::ui::VerticalLayout>();
    stack.spacing = kRowSpacing;
    // With 28 between rows this leaves 14 above the first and 14 below the last.
    stack.paddingTop = stack.paddingBottom = kRowSpacing / 2;
    stack.fitHeight = true;
    stack.controlChildWidth = false;
}

void PopupCashOut::OnEnable() {
    Popup::OnEnable();
    GameEvents::AddListener<RedeemEmailSuccessEvent>(this);
}

void PopupCashOut::OnDisable() {
    GameEvents::RemoveListener<RedeemEmailSuccessEvent>(this);
    Popup::OnDisable();
}

void PopupCashOut::OnDestroy() {
    // A newer list may have put itself here in Awake before this one is destroyed; its reference
    // must stay.
    if (instance_.Raw() == this) instance_ = {};
    Popup::OnDestroy();
}

void PopupCashOut::OnEvent(RedeemEmailSuccessEvent) {
    WriteMyCash();
}

void PopupCashOut::setData(Currency cur) {
    currency = cur;
    if (nodeTitlePPAM) nodeTitlePPAM->setPositive(currency == Currency::PayPal);
    ClearList();
    if (!contentLayout) return;
    engine::Transform& content = contentLayout->transform();
    engine::PrefStore& secure = engine().securePrefs();
    // The stored status is just read here; the card runs the rule itself and drops out if the
    // order has moved on.
    if (CashOutRules::has24hCard(CashOutHelper::getRdm24hStatus(secure, currency)) && add24hCard)
        add24hCard(content, currency);
    const std::optional<std::vector<RdmNS::RdmItem>> items =
        RdmNS::RdmApi::GetAllItems(RdmCurrencyHelper::currencyName(currency));
    // Without items from the SDK the list keeps just the card, if there is one, and the balance.
    if (items) {
        engine::Ref<PopupCashOut> self = Self<PopupCashOut>();
        for (size_t i = 0; i < items->size(); ++i) {
            ILvCashOut* row = ILvCashOut::Create(engine(), content, currency);
            if (!row) break;
            row->beforeButton = [self] {
                if (self) self->checkToRemoveTutorial();
            };
            row->setData((*items)[i], currency, static_cast<int>(i));
            rows.push_back(row->Self<ILvCashOut>());
        }
    }
    WriteMyCash();
    if (currency == Currency::PayPal && engine().prefs().GetInt(kTutorialKey, 0) <= 0) {
        // Marked as shown and flushed before the delay starts, so the tutorial is not begun again
        // even if the list is closed within that half second.
        engine().prefs().SetInt(kTutorialKey, 1);
        engine().prefs().Flush();
        tutorial_.Stop();
        tutorial_ = StartRoutine(ShowTutorialLater(), "cash-out tutorial");
    }
}

void PopupCashOut::ClearList() {
    rows.clear();
    if (!contentLayout) return;
    // Collected first because destroying a child changes the very list being walked. The children
    // are used and not rows, since the 24-hour card is a child but not a row; they go at once so
    // that none remain beside the new ones.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : contentLayout->transform().children())
        old.push_back(&child->gameObject());
    for (engine::GameObject* object : old)
        world().DestroyImmediate(*object);
}

void PopupCashOut::WriteMyCash() {
    if (textMyCash)
        textMyCash->SetText(engine::FormatComposite(kMyCashFormat, {RdmCurrencyHelper::cashOf(currency)}));
}

engine::Routine PopupCashOut::ShowTutorialLater() {
    co_await engine::WaitForSecondsRealtime(kTutorialDelay);
    // The panel may have gone during the wait.
    if (!panel) co_return;
    RemoveTutorialObjects();
    if (engine::GameObject* text = MakeTutorialPart(kTutorialTextTemplate, panel->transform())) {
        text->transform().SetSiblingIndex(1);
        tutorialText = text->Self();
    }
    if (engine::GameObject* finger = MakeTutorialPart(kTutorialFingerTemplate, panel->transform())) {
        tutorialFinger = finger->Self();
        PointFingerAtFirstButton();
    }
}

void PopupCashOut::PointFingerAtFirstButton() {
    // The first thing to press in the list: the 24-hour card's button when the card is there, else
    // the first row's. The template's own place is kept when there is none.
    if (!tutorialFinger || !contentLayout || !panel) return;
    // The bounds read below depend on a layout pass, and the list may have changed since the last
    // one.
    if (auto* ui = engine().FindService<engine::ui::UiSystem>()) ui->Layout();
    std::vector<engine::ui::Button*> buttons;
    contentLayout->GetComponentsInChildren(buttons);
    if (buttons.empty()) return;
    const engine::ui::Rect button = engine::ui::RectTransformOf(buttons.front()->gameObject()).UiBounds();
    // With the offset {40, -30}, a button centred at (300, 500) in an area centred at x 360 with
    // its top at y 1000 puts the finger at x 300 - 360 + 40 = -20 and y 500 - 1000 - 30 = -530.
    const engine::ui::Rect area = engine::ui::RectTransformOf(*panel).UiBounds();
    // The finger hangs from its top (the fingertip), just below and right of the button's centre.
    engine::ui::RectTransformOf(*tutorialFinger)
        .SetAnchoredPosition({button.center().x - area.center().x + kFingerOffset.x,
                              button.center().y - area.max().y + kFingerOffset.y});
}

engine::GameObject* PopupCashOut::MakeTutorialPart(const char* path, engine::Transform& parent) {
    // Kept outside the try so that a part that was built but failed to bind can be destroyed.
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(engine(), path);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world(), doc, &parent);
        made = built.root;
        LayoutBinding layout(doc, built);
        layout.finish();
        return made.get();
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("cash-out tutorial cannot show: {}", e.what());
        if (made) world().DestroyImmediate(*made);
        return nullptr;
    }
}

void PopupCashOut::checkToRemoveTutorial() {
    // Removed once the player uses a row, and not shown at all when that comes before it.
    tutorial_.Stop();
    RemoveTutorialObjects();
}

// The references are emptied as well, so a second call finds nothing to destroy.
void PopupCashOut::RemoveTutorialObjects() {
    if (tutorialText) world().Destroy(*tutorialText);
    if (tutorialFinger) world().Destroy(*tutorialFinger);
    tutorialText = {};
    tutorialFinger = {};
}

void PopupCashOut::disablePopup() {
    // Closing destroys the popup instead of hiding it, and OnDestroy then gives up instance_.
    world().Destroy(gameObject());
}

PopupCashOut* openCashOutList(Currency currency) {
    if (currency != Currency::PayPal) return CanvasGlobal::showPopupCashOutAM();
    PopupCashOut* list = CanvasGlobal::showPopupCashOutPP();
    if (list)
        list->setOnClosedListener([] { GameEvents::TriggerEvent(Tessal::GameCore::Intro24hAMEvent{}); });
    return list;
}

} // namespace Quorvin
