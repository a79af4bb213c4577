/*
 * Turns a click into a session start for the selected level. A missing assistant, a missing
 * selection or a start that throws a standard exception is logged, and the click then has no
 * further effect.
 */
#include "core/session/StartLevelButton.h"

#include "core/level/LevelDesign.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionSeams.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace Tessal::GameCore {

void StartLevelButton::Awake() {
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick.AddListener(LifeOf(), [this] { OnClick(); });
}

void StartLevelButton::OnClick() {
    // A click during a panel fade is dropped, not kept for later, so the player has to press
    // again.
    if (IsUIAnimationRunning()) return;
    SessionAssistant* assistant = SessionAssistant::main();
    if (!assistant || !LevelDesign::selected) {
        engine::Log::Warning("Start level: {}", assistant ? "no level is selected" : "no session assistant");
        return;
    }
    try {
        assistant->StartSession(*LevelDesign::selected);
    } catch (const std::exception& e) {
        engine::Log::Error("Level {} cannot start: {}", LevelDesign::selected->number, e.what());
    }
}

} // namespace Tessal::GameCore
