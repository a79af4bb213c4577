#pragma once

#include "core/base/Assistant.h"
#include "core/session/ControlMode.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Camera;
}

namespace Tessal::GameCore {

class LevelRule;
class Slot;

// The input router of the game scene: feeds the player's pointer to the level rule, or to a slot
// callback while a booster picks a slot.
class ControlAssistant : public Assistant<ControlAssistant> {
public:
    // How long play must have been under control before the first input reaches the rule.
    static constexpr double kControlDelay = 0.2;

    // Turns screen points into field points; the main camera when none is set.
    engine::Ref<engine::Camera> controlCamera;
    bool isMobilePlatform = false;
    std::function<bool()> isBegan;
    std::function<bool()> isPress;
    std::function<engine::Vec2()> getPoint;
    // Whether the pointer is over a UI element that catches it (the engine's UI unless replaced).
    std::function<bool()> isOverUI;
    ControlMode currentMode = ControlMode::Regular;
    std::function<void(const engine::Ref<Slot>&)> onClick = [](const engine::Ref<Slot>&) {};

    void Awake() override;

    // Runs on the rule: waits until play has been under control for kControlDelay, then passes the
    // input on every frame it is.
    engine::Routine ControlRoutine(engine::Ref<LevelRule> rule);
    void ChangeMode(ControlMode next) { currentMode = next; }
    ControlMode GetMode() const { return currentMode; }
    // The game runs (time scale not 0) and a session is playing.
    bool IsControl() const;
    // The pointer is over a UI element that catches it.
    bool IsOverUI() const;
    // On a fresh press outside the UI, the slot under the pointer goes to onClick.
    void ClickControl();
    // The slot under the pointer; none without a touch on a phone.
    engine::Ref<Slot> GetSlotFromTouch() const;

private:
    // This frame's input to the rule or to the slot callback, as the control mode says.
    void PassInput(LevelRule& rule);
    engine::Ref<Slot> SlotAt(engine::Vec2 point) const;
};

} // namespace Tessal::GameCore
