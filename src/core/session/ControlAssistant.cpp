#include "core/session/ControlAssistant.h"

#include "core/content/Slot.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace Tessal::GameCore {

void ControlAssistant::Awake() {
    // The engine's pointer is the mouse on a desktop and the first finger on a phone alike; keeping
    // the screen awake is the window back end's job.
    isMobilePlatform = false;
    isOverUI = nullptr;
    engine::Input& input = engine().Service<engine::Input>();
    isBegan = [&input] { return input.pointerBegan(); };
    isPress = [&input] { return input.pointerHeld(); };
    getPoint = [this, &input] {
        const engine::Vec3 world =
            controlCamera ? controlCamera->view().DesignToWorld(input.pointerDesign()) : input.pointerWorld();
        return engine::Vec2{world.x, world.y};
    };
}

bool ControlAssistant::IsControl() const {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    return engine().time().timeScale != 0 && session && session->isPlaying;
}

bool ControlAssistant::IsOverUI() const {
    if (isOverUI) return isOverUI();
    engine::ui::UiSystem* ui = engine().FindService<engine::ui::UiSystem>();
    return ui && ui->IsPointerOverUI();
}

engine::Routine ControlAssistant::ControlRoutine(engine::Ref<LevelRule> rule) {
    // Runs on the rule: both may die while it waits, so it holds handles only.
    engine::Ref<ControlAssistant> self = Self<ControlAssistant>();
    if (!SessionInfo::current) co_return;

    double controlled = 0;
    for (;;) {
        if (!self || !rule) co_return;
        if (self->IsControl()) {
            controlled += self->engine().time().deltaTime;
            if (controlled > kControlDelay) break;
        } else {
            controlled = 0;
        }
        co_await engine::NextFrame{};
    }

    for (;;) {
        if (!self || !rule) co_return;
        if (self->IsControl()) self->PassInput(*rule);
        co_await engine::NextFrame{};
    }
}

void ControlAssistant::PassInput(LevelRule& rule) {
    // A failing touch is logged and the next frame's input goes through as usual.
    try {
        switch (currentMode) {
        case ControlMode::Regular: {
            const bool press = isPress();
            rule.Control(isBegan(), press, IsOverUI(), press ? getPoint() : engine::Vec2{0, 0});
            break;
        }
        case ControlMode::Click:
            ClickControl();
            break;
        case ControlMode::Autopilot:
            break;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Input to level rule {} failed: {}", rule.name(), e.what());
    }
}

void ControlAssistant::ClickControl() {
    if (!isBegan() || IsOverUI()) return;
    if (engine::Ref<Slot> slot = SlotAt(getPoint())) onClick(slot);
}

engine::Ref<Slot> ControlAssistant::GetSlotFromTouch() const {
    if (isMobilePlatform && !isPress()) return {};
    return SlotAt(getPoint());
}

engine::Ref<Slot> ControlAssistant::SlotAt(engine::Vec2 point) const {
    // A collider on a slot's content (a chip is a child of its slot) stands for that slot too.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(engine(), point))
        if (Slot* slot = collider->gameObject().GetComponentInParent<Slot>()) return slot->Self<Slot>();
    return {};
}

} // namespace Tessal::GameCore
