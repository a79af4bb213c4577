#pragma once

#include "engine/DateTime.h"
#include "engine/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace Quorvin {

// Something that asks to be called at a given trusted time; the trusted clock calls it from its frame
// routine. The clock holds tasks by handle: a task that dies leaves the schedule by itself.
class ScheduledTask {
public:
    struct NextCall {
        engine::DateTime time; // trusted universal time at which to call
        std::function<void()> action;

        // At once.
        explicit NextCall(std::function<void()> action);
        NextCall(std::function<void()> action, engine::DateTime time);
        // Trusted now + seconds, rounded to whole milliseconds; never, when the clock is unknown.
        NextCall(std::function<void()> action, double seconds);
        // Trusted now + span; never, when the clock is unknown.
        NextCall(std::function<void()> action, engine::TimeSpan span);
    };

    explicit ScheduledTask(std::string id = {});
    virtual ~ScheduledTask();
    ScheduledTask(const ScheduledTask&) = delete;
    ScheduledTask& operator=(const ScheduledTask&) = delete;

    std::string uniqueID;
    std::optional<NextCall> nextCall;

    // Sets the first next call from OnStart.
    virtual void Initialize(engine::DateTime now);
    virtual std::optional<NextCall> OnStart(engine::DateTime now) = 0;
    // Called by the clock every frame: runs the next call once its time has come; a task without one
    // leaves the schedule.
    virtual void Update(engine::DateTime now);
    virtual void Serialize(pugi::xml_node& element) const;
    virtual void Deserialize(const pugi::xml_node& element);

    void SetNextCall(std::function<void()> action, engine::DateTime time);
    void SetNextCall(std::function<void()> action, double seconds);
    void SetNextCall(std::function<void()> action, engine::TimeSpan span);

    engine::Ref<ScheduledTask> Handle() { return engine::Ref<ScheduledTask>(life_, this); }

private:
    engine::Life life_ = std::make_shared<engine::LifeToken>();
};

} // namespace Quorvin
