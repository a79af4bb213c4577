#pragma once

#include "core/level/ILevelGoal.h"

#include "engine/Routine.h"

namespace Tessal::GameCore {

// A level against the clock: the other goals must be done before the time runs out.
class TimerGoal : public ILevelGoal {
public:
    static constexpr std::string_view timer_parameter = "timer";
    static constexpr std::string_view kTickSound = "TickTock";
    // The last seconds tick aloud.
    static constexpr int kTickFrom = 10;

    int time = 0;
    bool complete = false;

    void SetInfo(const LevelGoalInfo& info, SessionInfo& session) override;
    // Latched once every other goal of the session is complete. A timer with nothing else to reach
    // is never complete: it fails when its time runs out.
    bool IsComplete() override;
    bool IsFailed() override { return !complete && time < 1; }
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    void ShowValue(TargetCounter& counter) override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;

    // 75 -> "1:15".
    static std::string Format(int seconds);

private:
    engine::Routine Countdown();

    engine::RoutineHandle countdown_;
};

} // namespace Tessal::GameCore
