/*
 * Runs a countdown beside the other goals of a session and fails the level when it reaches zero
 * first. SetInfo loads the seconds and starts the Countdown coroutine, which lowers `time` once a
 * second and asks IsFailed and IsComplete whether to go on. The `complete` flag, once latched,
 * rules out failure.
 */
#include "core/contents/TimerGoal.h"

#include "core/base/PlayingMode.h"
#include "core/content/IContentSound.h"
#include "core/contents/GoalTools.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/TargetCounter.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include <fmt/format.h>

namespace Tessal::GameCore {

// Negative input is shown as "0:00"; 605 gives "10:05".
std::string TimerGoal::Format(int seconds) {
    seconds = std::max(0, seconds);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void TimerGoal::SetInfo(const LevelGoalInfo& info, SessionInfo& /*session*/) {
    time = GoalParameter(info, timer_parameter);
    complete = false;
    // The old countdown is stopped first, or a second SetInfo would leave two coroutines lowering
    // the same `time`.
    countdown_.Stop();
    countdown_ = StartRoutine(Countdown(), "Countdown");
}

bool TimerGoal::IsComplete() {
    if (complete) return true;
    const SessionInfo* session = SessionInfo::current.get();
    if (!session) return false;
    bool others = false;
    for (const engine::Ref<ILevelGoal>& goal : session->GetGoals()) {
        // Timers do not wait for each other (and asking one would ask this one back).
        if (!goal || goal.get() == this || dynamic_cast<TimerGoal*>(goal.get())) continue;
        // One unfinished goal is enough to answer no, and nothing is latched.
        if (!goal->IsComplete()) return false;
        others = true;
    }
    complete = others;
    return complete;
}

engine::Routine TimerGoal::Countdown() {
    co_await engine::WaitForSeconds(1);
    while (!IsFailed() && !IsComplete()) {
        const SessionInfo* session = SessionInfo::current.get();
        // Seconds that end while the session is not playing cost no time.
        if (session && session->isPlaying) {
            --time;
            // The sound plays as `time` becomes 10, 9 and so on down to 1, but not at 0.
            if (time <= kTickFrom && time > 0 && sound) sound->Play(kTickSound);
            Control();
        }
        if (IsFailed() || IsComplete()) break;
        co_await engine::WaitForSeconds(1);
    }
    if (complete) {
        Control();
        co_return;
    }
    time = 0;
    Control();
    // Out of time: the next target check of the rule ends the level.
    for (;;) {
        // The mode is changed only out of Wait, so a phase in progress is not cut off. The session
        // is read anew each frame because it may be gone or replaced after the wait.
        const SessionInfo* session = SessionInfo::current.get();
        if (session && session->rule && session->rule->GetMode() == PlayingMode::Wait) {
            session->rule->SetMode(PlayingMode::TargetChecking);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

std::vector<engine::Ref<TargetCounter>> TimerGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    return {TargetCounter::Create(world(), *this, "goal_clock")};
}

void TimerGoal::ShowValue(TargetCounter& counter) {
    if (complete) {
        counter.ShowValue(std::string(TargetCounter::kCompleteClip));
        counter.Complete();
        return;
    }
    counter.ShowValue(Format(time));
}

void TimerGoal::Serialize(pugi::xml_node element) const {
    SaveCount(element, timer_parameter, time);
}

void TimerGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
    RestoreCount(element, timer_parameter, info);
}

} // namespace Tessal::GameCore
