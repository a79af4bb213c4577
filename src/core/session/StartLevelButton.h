#pragma once

#include "engine/Behaviour.h"

namespace Tessal::GameCore {

// Starts the selected level. Wires itself to a button on its object, if there is one.
class StartLevelButton : public engine::Behaviour {
public:
    void Awake() override;
    // Nothing while a UI animation runs or no level is selected.
    void OnClick();
};

} // namespace Tessal::GameCore
