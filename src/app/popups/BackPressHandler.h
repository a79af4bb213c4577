#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

#include <vector>

namespace Quorvin {

// Something the back key may dismiss. Returning false keeps it (and it stays on top).
class BackPressListener {
public:
    virtual ~BackPressListener() = default;
    virtual bool onBackPress() = 0;
};

// The back key (Escape on a desktop) as a stack: each press asks the top listener, and pops it
// when it agrees. One behaviour on the global canvas; the stack lives for the whole run.
class BackPressHandler : public engine::Behaviour {
public:
    static inline std::vector<engine::Ref<BackPressListener>> listeners;
    // A press that finds nothing open, for the screen's own back action; a press a popup took
    // never reaches it, so one press never closes a popup and goes back on the screen too.
    static inline engine::Signal<> onNothingOpen;

    // Puts it on top unless it is already on the stack; removes it wherever it stands.
    static void push(engine::Ref<BackPressListener> listener);
    static void remove(const BackPressListener* listener);
    static BackPressListener* top();

    // One press: asks the top listener and pops exactly that listener when it agrees, whatever the
    // call did to the stack meanwhile. With an empty stack, onNothingOpen.
    static void handleBackPress();

    // Hears the engine input's back key.
    void Awake() override;
};

} // namespace Quorvin
