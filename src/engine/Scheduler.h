#pragma once

#include "engine/Routine.h"
#include "engine/Time.h"

#include <memory>
#include <vector>

namespace engine {

// Runs the started routines once per frame, in the order they were started.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine synchronously up to its first wait and keeps it until it ends or is stopped.
    RoutineHandle Start(Routine routine, Behaviour* owner, Life ownerLife, std::string label);

    // Resumes every routine whose wait is over. Routines started during the pass wait for the next.
    void Tick();

    void Stop(RoutineChain& chain);
    void StopAllOf(const Behaviour* owner);
    void StopAll();

    size_t LiveCount() const;
    const Time& GetTime() const { return time_; }

private:
    void Resume(const std::shared_ptr<RoutineChain>& chain);
    bool Ready(RoutineChain& chain);
    void Finish(RoutineChain& chain);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineChain>> chains_;
    int ticking_ = 0;
};

} // namespace engine
