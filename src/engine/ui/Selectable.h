#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <string_view>

namespace engine::ui {

class UiSystem;

// The colours a selectable's graphic is multiplied by in each state.
struct StateColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of widgets the player presses: interactable or not (by itself and by the canvas groups
// above it), a pressed look on its target graphic, and the keyboard focus for those that edit text.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Its own flag and every canvas group above it allow it.
    bool IsInteractable();

    // The graphic that shows the state; by default the first graphic of the object.
    Graphic* targetGraphic();
    void SetTargetGraphic(Graphic* g);
    StateColors& colors() { return colors_; }
    bool pressed() const { return pressed_; }

    RectTransform& rectTransform();
    UiSystem& ui();

    // Keyboard focus, for the selectables that take it.
    virtual bool WantsTextInput() const { return false; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnTextInput(std::string_view) {}
    virtual void OnKey(UiKey) {}

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool targetChosen_ = false;
    Ref<Graphic> target_;
    StateColors colors_;
};

} // namespace engine::ui
