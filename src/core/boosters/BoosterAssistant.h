#pragma once

#include "core/base/Assistant.h"
#include "core/base/PlayingMode.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <optional>

namespace Tessal::GameCore {

class IBooster;

// Runs the booster the player chose, one at a time, while the rule is in its Booster mode.
class BoosterAssistant : public Assistant<BoosterAssistant> {
public:
    // While set, the rule reports this mode instead of Booster (the tornado lets chips move).
    std::optional<PlayingMode> boosterMode;
    engine::Ref<IBooster> currentLogic;

    // Emits a booster from `prototype` into the field's folder and runs its Logic() to its end.
    // Refused (logged) unless the rule came to its Booster mode from Wait.
    engine::Routine Run(engine::Ref<IBooster> prototype);
    // Cancels the running booster when it is a multiple-use one. Before it runs, the session's
    // chosen booster is dropped instead, so it never starts.
    void Cancel();
};

// Registers the booster and completion-bonus kinds and hands the session loop the assistant's mode and its
// Run.
void RegisterBoosterKinds();

} // namespace Tessal::GameCore
