// The session's score, stars, move counter and target tests.
#include "core/base/Project.h"
#include "core/events/GameEvents.h"
#include "core/level/ILevelGoal.h"
#include "core/session/SessionInfo.h"
#include "engine/Saturating.h"

namespace Tessal::GameCore {

void SessionInfo::AddScorePoint(int n) {
    score = engine::SaturatingAdd(score, n);
    Project::onScoreChanged.Invoke();
    if (const int stars = GetStarCount(); stars != starCount) {
        starCount = stars;
        Project::onReachedTheStar.Invoke();
    }
    // Every score point is a coin.
    CointUpdateEvent::trigger(n);
}

int SessionInfo::GetStarCount() const {
    if (!design) return 0;
    if (score >= design->thirdStarScore) return 3;
    if (score >= design->secondStarScore) return 2;
    if (score >= design->firstStarScore) return 1;
    return 0;
}

void SessionInfo::ReachTheThiedStar() {
    if (design) score = design->thirdStarScore;
}

int SessionInfo::GetMovesCount() const {
    return design ? design->movesCount : 0;
}

bool SessionInfo::BurnMove() {
    if (!design || design->movesCount < 1) return false;
    AddMove();
    return true;
}

void SessionInfo::AddMove() {
    // The counter counts up for good: at the end of the integers it stays there.
    if (design) design->movesCount = engine::SaturatingAdd(design->movesCount, 1);
}

void SessionInfo::UseUpMoves() {
    if (design) design->movesCount = 0;
}

bool SessionInfo::IsFaildedTarget() const {
    for (const engine::Ref<ILevelGoal>& goal : goals)
        if (goal && goal->IsFailed()) return true;
    return false;
}

} // namespace Tessal::GameCore
