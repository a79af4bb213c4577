/*
 * Turns pointer clicks and scripted clicks into one sequence: sound first, then the UI-wide
 * signal, then the button's own.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (!clickSound_.empty()) {
        AudioMixer& mixer = engine().Service<AudioMixer>();
        mixer.Play(mixer.Clip(clickSound_), 1, false);
    }
    auto self = Self<Button>(); // a listener may destroy the button
    ui().onButtonClicked.Invoke(*this);
    // The button's own signal is a member, so it is raised only if the button survived.
    if (self) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

} // namespace engine::ui
