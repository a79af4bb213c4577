/*
 * A click flips the state while interactable; SetIsOn ignores an unchanged value and otherwise
 * updates the check graphic before it notifies listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/RefTo.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetCheckGraphic(Graphic* g) {
    check_ = RefTo(g);
    Show();
}

void Toggle::Show() {
    if (Graphic* g = check_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

} // namespace engine::ui
