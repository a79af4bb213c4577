#include "meta/ScheduledTask.h"

#include "meta/TrueTime.h"

#include <cmath>
#include <pugixml.hpp>

namespace Quorvin {
namespace {

// The clock's now plus a span; the latest date when the clock is unknown, so the call never comes
// before the clock does.
engine::DateTime FromNow(engine::TimeSpan span) {
    engine::DateTime now;
    if (!TrueTime::TryNow(now)) return engine::DateTime::MaxValue();
    return now + span;
}

engine::TimeSpan Milliseconds(double seconds) {
    return std::chrono::duration_cast<engine::TimeSpan>(
        std::chrono::milliseconds(static_cast<int64_t>(std::llround(seconds * 1000.0))));
}

} // namespace

ScheduledTask::NextCall::NextCall(std::function<void()> a)
    : time(engine::DateTime::MinValue()), action(std::move(a)) {}
ScheduledTask::NextCall::NextCall(std::function<void()> a, engine::DateTime t)
    : time(t), action(std::move(a)) {}
ScheduledTask::NextCall::NextCall(std::function<void()> a, double seconds)
    : time(FromNow(Milliseconds(seconds))), action(std::move(a)) {}
ScheduledTask::NextCall::NextCall(std::function<void()> a, engine::TimeSpan span)
    : time(FromNow(span)), action(std::move(a)) {}

ScheduledTask::ScheduledTask(std::string id) : uniqueID(std::move(id)) {}

ScheduledTask::~ScheduledTask() {
    life_->alive = false;
    // No record of a dead task stays behind for a new one that may be made at its address.
    TrueTime::Remove(*this);
}

void ScheduledTask::Initialize(engine::DateTime now) {
    nextCall = OnStart(now);
}

void ScheduledTask::Update(engine::DateTime now) {
    if (!nextCall) {
        TrueTime::Unschedule(*this);
        return;
    }
    if (nextCall->time <= now) {
        // The action usually sets a new next call, which replaces the one running: run a copy.
        auto action = nextCall->action;
        if (action) action();
    }
}

void ScheduledTask::Serialize(pugi::xml_node&) const {}
void ScheduledTask::Deserialize(const pugi::xml_node&) {}

void ScheduledTask::SetNextCall(std::function<void()> action, engine::DateTime time) {
    nextCall.emplace(std::move(action), time);
}
void ScheduledTask::SetNextCall(std::function<void()> action, double seconds) {
    nextCall.emplace(std::move(action), seconds);
}
void ScheduledTask::SetNextCall(std::function<void()> action, engine::TimeSpan span) {
    nextCall.emplace(std::move(action), span);
}

} // namespace Quorvin
