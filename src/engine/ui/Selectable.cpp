/*
 * Holds a pressed flag set by pointer events and, in LateUpdate, turns it and the interactable
 * state into a tint on the target graphic. OnDisable takes back the press, the tint and the
 * keyboard focus.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/RefTo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() {
    return interactable_ && GroupStateOf(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() {
    if (!targetChosen_) {
        // Set before the lookup, so the search runs once even if it finds nothing; a Graphic added
        // later then needs SetTargetGraphic.
        targetChosen_ = true;
        if (Graphic* g = gameObject().GetComponent<Graphic>()) target_ = g->Self<Graphic>();
    }
    return target_.get();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep its last state tint, since LateUpdate only reaches the
    // current target.
    if (Graphic* old = target_.get()) old->SetStateTint(Color::White());
    targetChosen_ = true;
    target_ = RefTo(g);
}

RectTransform& Selectable::rectTransform() {
    return RectTransformOf(gameObject());
}

UiSystem& Selectable::ui() {
    return engine().Service<UiSystem>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetStateTint(colors_.disabled);
    else
        g->SetStateTint(pressed_ ? colors_.pressed : colors_.normal);
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = target_.get()) g->SetStateTint(Color::White());
    if (auto* system = engine().FindService<UiSystem>(); system && system->selected() == this)
        system->Select(nullptr);
}

} // namespace engine::ui
