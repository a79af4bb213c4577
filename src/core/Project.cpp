#include "core/Project.h"

namespace Tessal::GameCore {

// Leaves `update` alone: per-frame listeners outlast this call.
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
