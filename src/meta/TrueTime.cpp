/*
 * Keeps universal time from one network answer and runs scheduled tasks by it. Awake starts a
 * routine that asks the servers until one answers, then anchors the time to the monotonic reading
 * at which the answer came. From then on each frame recomputes now from that anchor and updates
 * the tasks. Tasks handed over earlier wait in their own list and start in the frame of the
 * answer, before listeners are told. The lists hold handles, so an entry may outlive its task and
 * has to be tested before use.
 */
#include "meta/TrueTime.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/ScheduledTask.h"

#include <algorithm>

namespace Quorvin {
namespace {

using engine::DateTime;
using engine::Ref;

// By address only: a handle whose task died still names the slot it stood in.
bool Holds(const std::vector<Ref<ScheduledTask>>& list, const ScheduledTask* task) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<ScheduledTask>& r) { return r.Raw() == task; });
}

void Erase(std::vector<Ref<ScheduledTask>>& list, const ScheduledTask* task) {
    std::erase_if(list, [&](const Ref<ScheduledTask>& r) { return r.Raw() == task; });
}

// Dead handles are skipped, so the result can be shorter than the list; its raw pointers do not
// keep the tasks alive.
std::vector<ScheduledTask*> Live(const std::vector<Ref<ScheduledTask>>& list) {
    std::vector<ScheduledTask*> out;
    for (const Ref<ScheduledTask>& r : list)
        if (r) out.push_back(r.get());
    return out;
}

// A malformed name drops only itself, and the others keep their order.
std::vector<engine::HostPort> ParseServers(const std::vector<std::string>& names) {
    std::vector<engine::HostPort> out;
    for (const std::string& name : names) {
        if (auto parsed = engine::ParseHostPort(name, TrueTime::kNtpPort))
            out.push_back(*parsed);
        else
            engine::Log::Error("trusted clock: '{}' is not a time server (host[:port]); skipped", name);
    }
    return out;
}

} // namespace

std::chrono::steady_clock::time_point TrueTime::Monotonic() {
    return monotonicClock ? monotonicClock() : std::chrono::steady_clock::now();
}

std::optional<DateTime> TrueTime::NowLocal() {
    if (!now_) return std::nullopt;
    return *now_ + timeZone_;
}

bool TrueTime::TryNow(DateTime& out) {
    if (now_) {
        out = *now_;
        return true;
    }
    // ResetState clears the flag, so the warning can appear again after a new clock starts.
    if (!unknownLogged_) engine::Log::Warning("{}", kUnknownMessage);
    unknownLogged_ = true;
    return false;
}

void TrueTime::ResetState() {
    now_.reset();
    timeZone_ = {};
    tasks_.clear();
    unscheduled_.clear();
    waiting_.clear();
    unknownLogged_ = false;
    onGetTime.Clear();
}

void TrueTime::Schedule(ScheduledTask& task) {
    if (!now_) {
        // Only the latest task of an id waits, as only the latest of an id runs.
        std::erase_if(waiting_, [&](const Ref<ScheduledTask>& r) {
            // An empty id matches no other task, so unnamed tasks can wait side by side.
            return !r || r.get() == &task || (!task.uniqueID.empty() && r->uniqueID == task.uniqueID);
        });
        waiting_.push_back(task.Handle());
        return;
    }
    ScheduleNow(task);
}

void TrueTime::ScheduleNow(ScheduledTask& task) {
    std::erase_if(tasks_, [&](const Ref<ScheduledTask>& r) {
        return !r || r.get() == &task || (!task.uniqueID.empty() && r->uniqueID == task.uniqueID);
    });
    // Scheduled again after it asked to leave: it stays.
    Erase(unscheduled_, &task);
    // Listed before Initialize runs, so an OnStart that calls Remove is obeyed rather than undone
    // by a later push.
    tasks_.push_back(task.Handle());
    task.Initialize(*now_);
}

// Only marks the task: RunTasks takes it out at its next pass, and scheduling it again before then
// cancels the mark.
void TrueTime::Unschedule(ScheduledTask& task) {
    if (!Holds(unscheduled_, &task)) unscheduled_.push_back(task.Handle());
}

void TrueTime::Remove(ScheduledTask& task) {
    Erase(tasks_, &task);
    Erase(unscheduled_, &task);
    Erase(waiting_, &task);
}

std::vector<ScheduledTask*> TrueTime::tasks() {
    return Live(tasks_);
}

std::vector<ScheduledTask*> TrueTime::unscheduledTasks() {
    return Live(unscheduled_);
}

bool TrueTime::IsScheduled(const ScheduledTask& task) {
    return Holds(tasks_, &task);
}

bool TrueTime::IsWaiting(const ScheduledTask& task) {
    return Holds(waiting_, &task);
}

void TrueTime::Awake() {
    if (instance_ && instance_.get() != this) {
        // A second clock removes its own object and returns before it touches the shared state.
        world().Destroy(gameObject());
        return;
    }
    instance_ = Self<TrueTime>();
    world().DontDestroyOnLoad(gameObject());
    // A new clock forgets a previous run's time but keeps the tasks handed to it before it woke.
    auto waiting = std::move(waiting_);
    // This clears the listeners of onGetTime too, so they have to connect after this point to hear
    // the answer.
    ResetState();
    waiting_ = std::move(waiting);
    timeZone_ = localOffset ? localOffset() : DateTime::LocalOffset();
    StartRoutine(ClockRoutine(), "trusted clock");
}

void TrueTime::OnDestroy() {
    query_.reset();
    // The test keeps a destroyed duplicate from clearing the entry of the running clock.
    if (instance_.get() == this) instance_.Reset();
}

void TrueTime::OnApplicationQuit() {
    // Joins the worker; a question in flight gives up within its cancel slice.
    query_.reset();
}

std::unique_ptr<engine::TimeQuery> TrueTime::StartQuery() {
    std::vector<engine::HostPort> servers = ParseServers(ntpServers);
    if (servers.empty()) return nullptr;
    if (makeQuery) return makeQuery(std::move(servers));
    return std::make_unique<engine::NetworkTimeQuery>(std::move(servers), timeout);
}

engine::Routine TrueTime::ClockRoutine() {
    const auto started = std::chrono::steady_clock::now();
    while (true) {
        // Built anew for each attempt, so servers or a timeout changed between retries take
        // effect.
        query_ = StartQuery();
        if (!query_) {
            engine::Log::Info("trusted clock: no time server set; the time stays unknown");
            co_return;
        }
        while (query_->Poll() == engine::TimeQuery::State::Running)
            co_await engine::NextFrame{};
        if (query_->Poll() == engine::TimeQuery::State::Succeeded) break;
        for (const std::string& error : query_->Errors())
            engine::Log::Warning("trusted clock: {}", error);
        query_.reset();
        co_await engine::WaitForSecondsRealtime(kRetryDelaySeconds);
    }
    // Copied out because the query is destroyed on the next line.
    const engine::SntpAnswer answer = *query_->Answer();
    query_.reset();
    answerTime_ = answer.time;
    answerMonotonic_ = answer.receivedAt;
    // Adds the time passed since the answer arrived: if that was 40 ms ago, now is the answer plus
    // 40 ms.
    now_ = answerTime_ + std::chrono::duration_cast<engine::TimeSpan>(Monotonic() - answerMonotonic_);
    engine::Log::Info(
        "trusted clock: the time is {} UTC (frame {}, {} ms after the clock started)",
        engine::FormatDateTime(*now_), engine().time().frameCount,
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count());
    // The list is moved out before the walk, so a task that is removed or destroyed meanwhile
    // cannot change the vector under the loop.
    for (const Ref<ScheduledTask>& task : std::exchange(waiting_, {}))
        if (task) ScheduleNow(*task);
    onGetTime.Invoke(*now_);
    RefreshItemCounters();
    while (true) {
        co_await engine::NextFrame{};
        // Computed from the fixed anchor rather than by adding up frame times, so rounding errors
        // do not build up.
        now_ = answerTime_ + std::chrono::duration_cast<engine::TimeSpan>(Monotonic() - answerMonotonic_);
        RunTasks();
    }
}

void TrueTime::RunTasks() {
    // Marked tasks leave before the pass and get no further update. Raw lets the entry be found
    // even if its task has died.
    for (const Ref<ScheduledTask>& task : std::exchange(unscheduled_, {}))
        Erase(tasks_, task.Raw());
    std::erase_if(tasks_, [](const Ref<ScheduledTask>& r) { return !r; });
    // A task may schedule, unschedule or remove tasks (itself too) while the list is walked.
    const std::vector<Ref<ScheduledTask>> pass = tasks_;
    // The copy may name tasks that died or left during this pass, hence both tests; a task first
    // scheduled during it is not in the copy and gets its first update next frame.
    for (const Ref<ScheduledTask>& task : pass)
        if (task && Holds(tasks_, task.Raw())) task->Update(*now_);
}

} // namespace Quorvin
