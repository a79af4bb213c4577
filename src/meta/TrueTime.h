#pragma once

#include "engine/Behaviour.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/net/NetworkTimeQuery.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvin {

class ScheduledTask;

// The trusted clock: the universal time told by a network time server, asked once per start, and
// advanced from the moment of the answer on the device's monotonic clock, which the player cannot
// set. It calls the scheduled tasks from its frame routine once the time is known. Its state is
// static: there is one clock per run.
class TrueTime : public engine::Behaviour {
public:
    static constexpr const char* kUnknownMessage = "Current time is unknow. NTP servers are not avaliable.";
    static constexpr double kRetryDelaySeconds = 20;
    static constexpr uint16_t kNtpPort = 123;

    // Settings: the servers as "host[:port]", asked in order (empty: the clock stays unknown), and how
    // long each may take to answer.
    static inline std::vector<std::string> ntpServers;
    static inline std::chrono::milliseconds timeout = engine::NetworkTimeQuery::kDefaultTimeout;
    // Where answers come from and how the monotonic clock reads; tests put their own here.
    using QueryFactory = std::function<std::unique_ptr<engine::TimeQuery>(std::vector<engine::HostPort>)>;
    static inline QueryFactory makeQuery;
    static inline std::function<std::chrono::steady_clock::time_point()> monotonicClock;
    // The device's local-minus-universal offset, read when the clock starts; tests move the device.
    static inline std::function<engine::TimeSpan()> localOffset;

    // Raised once, with the time, when the first answer arrives.
    static inline engine::Signal<engine::DateTime> onGetTime;

    static bool IsKnown() { return now_.has_value(); }
    static std::optional<engine::DateTime> Now() { return now_; }
    static std::optional<engine::DateTime> NowLocal();
    // Writes the time and returns true when it is known; otherwise refuses, logging that once.
    static bool TryNow(engine::DateTime& out);
    // Local time minus universal time of the device, taken when the clock started.
    static engine::TimeSpan timeZone() { return timeZone_; }

    // Puts a task into the schedule (replacing any with its uniqueID) and starts it; before the clock
    // is known the task waits and starts in the frame of the first answer.
    static void Schedule(ScheduledTask& task);
    // The task leaves the schedule on the next frame.
    static void Unschedule(ScheduledTask& task);
    // The task leaves the schedule (and the waiting list) now, for an owner that is going away.
    static void Remove(ScheduledTask& task);
    static std::vector<ScheduledTask*> tasks();
    static std::vector<ScheduledTask*> unscheduledTasks();
    static bool IsScheduled(const ScheduledTask& task);
    static bool IsWaiting(const ScheduledTask& task);

    // A clean clock: unknown time, no tasks. Done when a clock starts; tests call it between runs.
    static void ResetState();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine ClockRoutine();
    void RunTasks();
    std::unique_ptr<engine::TimeQuery> StartQuery();
    static void ScheduleNow(ScheduledTask& task);
    static std::chrono::steady_clock::time_point Monotonic();

    static inline engine::Ref<TrueTime> instance_;
    static inline std::optional<engine::DateTime> now_;
    static inline engine::TimeSpan timeZone_{};
    static inline engine::DateTime answerTime_;
    static inline std::chrono::steady_clock::time_point answerMonotonic_;
    static inline std::vector<engine::Ref<ScheduledTask>> tasks_;
    static inline std::vector<engine::Ref<ScheduledTask>> unscheduled_;
    static inline std::vector<engine::Ref<ScheduledTask>> waiting_;
    static inline bool unknownLogged_ = false;

    std::unique_ptr<engine::TimeQuery> query_;
};

} // namespace Quorvin
