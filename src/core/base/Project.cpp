/*
 * Draws the random seed when a Project wakes, raises the static update hook each frame, and puts
 * that hook back to one empty callback when the Project is destroyed.
 */
#include "core/base/Project.h"

#include "engine/Engine.h"

namespace Tessal::GameCore {

namespace {
void ResetUpdateHook() {
    Project::update.Clear();
    Project::update.AddListener([] {});
}
} // namespace

void Project::Awake() {
    // The engine's Range leaves its upper bound out, so 998 + 1 lets 998 itself be drawn.
    randomSeed = engine().random().Range(9, 998 + 1);
    if (update.Count() == 0) ResetUpdateHook();
}

void Project::Update() {
    update.Invoke();
}

void Project::OnDestroy() {
    ResetUpdateHook();
}

// The update hook is not cleared here, so its listeners stay on across calls.
void Project::ClearDelegates() {
    onReleaseStack.Clear();
    onStartFillingStack.Clear();
    onStackCountChanged.Clear();
    onSlotContentPrepareToDestroy.Clear();
    onSlotContentDestroyed.Clear();
    onSomeContentDestroyed.Clear();
    onChipCrush.Clear();
    onHitSolution.Clear();
    onStartWaitingNextMove.Clear();
    onLevelCreate.Clear();
    onLevelStart.Clear();
    onLevelComplete.Clear();
    onLevelFailed.Clear();
    onLevelEnd.Clear();
    onLevelClose.Clear();
    onAllTargetsIsReached.Clear();
    onScoreChanged.Clear();
    onReachedTheStar.Clear();
    onSuperMatch.Clear();
    onSwapSuccess.Clear();
    onPlayingModeChanged.Clear();
}

} // namespace Tessal::GameCore
