/*
 * A level goal met when the session's score reaches the design's third-star score. The counters
 * show how many stars are still missing, and the star event serves as the goal's control event.
 */
#include "core/contents/StarsGoal.h"

#include "core/base/Project.h"
#include "core/level/TargetCounter.h"
#include "core/session/SessionInfo.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {
constexpr int kStars = 3;
constexpr std::string_view kStarIcon = "star_on";
} // namespace

bool StarsGoal::IsComplete() {
    const SessionInfo* session = SessionInfo::current.get();
    // Without a session or a design the goal counts as not complete.
    return session && session->design && session->GetScore() >= session->design->thirdStarScore;
}

engine::Signal<>* StarsGoal::GetControlEvent() {
    return &Project::onReachedTheStar;
}

std::vector<engine::Ref<TargetCounter>> StarsGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    // No number is set here; ShowValue writes it from the session.
    return {TargetCounter::Create(world(), *this, kStarIcon)};
}

std::vector<engine::Ref<TargetCounter>> StarsGoal::GetPreviewCounters(const LevelDesign& /*level*/,
                                                                      const LevelGoalInfo& /*info*/) {
    engine::Ref<TargetCounter> preview = TargetCounter::Create(world(), *this, kStarIcon);
    // A preview shows the full 3, as it does not look at any session.
    preview->ShowValue(std::to_string(kStars));
    return {preview};
}

void StarsGoal::ShowValue(TargetCounter& counter) {
    const SessionInfo* session = SessionInfo::current.get();
    const int stars = session ? session->GetStarCount() : 0;
    // One star earned shows 2; no session shows 3. The floor of 0 keeps a larger star count from
    // giving a negative number.
    counter.ShowValue(std::to_string(std::max(0, kStars - stars)));
    if (IsComplete()) counter.Complete();
}

} // namespace Tessal::GameCore
