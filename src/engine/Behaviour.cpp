/*
 * Turns a component's own switch into activation calls on the world, and hands its routines to the
 * world's scheduler under the component's address, so they can be stopped together.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/World.h"

#include <fmt/format.h>

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Under an inactive object only the flag changes; the world is not told.
    if (!gameObject().activeInHierarchy()) return;
    if (value)
        world().Activate(*this);
    else
        world().Deactivate(*this, false);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view label) {
    // Built before the check because the error line needs it too, for example "Hud.UIPanel:Fade".
    std::string where = fmt::format("{}.{}{}{}", name(), TypeName(), label.empty() ? "" : ":", label);
    if (!gameObject().activeInHierarchy() || !Alive()) {
        Log::Error("routine {} cannot start: its object is inactive", where);
        return {};
    }
    return world().scheduler().Start(std::move(routine), this, LifeOf(), std::move(where));
}

void Behaviour::StopAllRoutines() {
    world().scheduler().StopAllOf(this);
}

} // namespace engine
