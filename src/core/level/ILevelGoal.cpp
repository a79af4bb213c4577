/*
 * Keeps a goal's counters in step with play. Initialize ties Control to the event the concrete
 * goal names, and Control pushes the current value to the counters that are not yet complete.
 * Listening ends when the goal completes or is killed. The static name helpers translate between
 * goal kinds and their display names.
 */
#include "core/level/ILevelGoal.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IContentSound.h"
#include "core/content/PrototypeData.h"
#include "core/level/TargetCounter.h"

#include <algorithm>

namespace Tessal::GameCore {

void ILevelGoal::Initialize() {
    ILiveContent::Initialize();
    sound = FindPart<IContentSound>(gameObject());
    // The bake initialises every goal once more after all are set up: listen only once.
    StopListening();
    // The old listener has to be removed before this assignment, because its id belongs to the
    // signal control pointed to until now.
    control = GetControlEvent();
    if (control) controlListener_ = control->AddListener(LifeOf(), [this] { Control(); });
}

void ILevelGoal::OnKill() {
    StopListening();
    ILiveContent::OnKill();
}

void ILevelGoal::StopListening() {
    // An id of 0 means no listener, so repeated calls from Initialize, Control and OnKill do no
    // harm.
    if (control && controlListener_ != 0) control->RemoveListener(controlListener_);
    controlListener_ = 0;
}

void ILevelGoal::SubsribeToUpdate(const engine::Ref<TargetCounter>& counter) {
    // Null counters and those already in the list are ignored, so subscribing twice shows the
    // value once.
    if (counter && std::find(counters.begin(), counters.end(), counter) == counters.end())
        counters.push_back(counter);
}

void ILevelGoal::Control() {
    std::erase_if(counters, [](const engine::Ref<TargetCounter>& c) { return !c; });
    // A copy: showing a value may complete a counter, which plays its clip and nothing more.
    for (const engine::Ref<TargetCounter>& counter : std::vector(counters))
        if (counter && !counter->complete) ShowValue(*counter);
    // With control cleared, a later ForceUpdateCounters still refreshes open counters but skips
    // this step.
    if (IsComplete() && control) {
        StopListening();
        control = nullptr;
    }
}

std::string ILevelGoal::GetName(std::string_view kind) {
    if (kind.size() >= postfix.size() && kind.substr(kind.size() - postfix.size()) == postfix)
        kind.remove_suffix(postfix.size());
    return std::string(kind);
}

std::optional<std::string> ILevelGoal::GetModeByName(std::string_view name) {
    for (const engine::Ref<ILevelGoal>& prototype : Content::GetPrefabList<ILevelGoal>())
        if (prototype && prototype->prototypeData && GetName(prototype->prototypeData->kind) == name)
            return prototype->prototypeData->kind;
    return std::nullopt;
}

} // namespace Tessal::GameCore
