#pragma once

#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// An on/off switch: a click flips it; its check graphic is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* checkGraphic() const { return check_.get(); }
    void SetCheckGraphic(Graphic* g);

    void OnPointerClick(const PointerEvent& e) override;

private:
    void Show();
    bool isOn_ = false;
    Ref<Graphic> check_;
};

} // namespace engine::ui
