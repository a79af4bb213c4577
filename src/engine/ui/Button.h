#pragma once

#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine::ui {

// A pressable widget: a click (press and release on it) while interactable plays its click sound,
// tells the UI system's onButtonClicked and then raises onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;

    // A clip of the audio mixer played on every click; empty for none.
    const std::string& clickSound() const { return clickSound_; }
    void SetClickSound(std::string clip) { clickSound_ = std::move(clip); }

    // Clicks it as the player would (nothing when it is not interactable).
    void Click();
    void OnPointerClick(const PointerEvent& e) override;

private:
    std::string clickSound_;
};

} // namespace engine::ui
