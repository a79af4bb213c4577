/*
 * Drives started routines. Suspend records in the chain where to resume and what to wait for, Tick
 * checks that record once per pass, and Resume runs the frames on to the next wait or the end. A
 * chain that ends or is stopped goes through Finish, which destroys its frames, and Compact then
 * drops it from the list. Frames are kept while their chain is running, and list entries while
 * Tick walks them.
 */
#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace detail {
void Suspend(RoutineChain& chain, std::coroutine_handle<> h, WakeKind kind, double seconds,
             std::function<bool()> predicate) {
    const Time& t = chain.scheduler->GetTime();
    // This is the coroutine that waits, not the root, so a wait inside an awaited routine resumes
    // right there.
    chain.resumePoint = h;
    chain.wake = kind;
    chain.suspendFrame = t.frameCount;
    chain.predicate = std::move(predicate);
    if (kind == WakeKind::ScaledTime) chain.wakeAt = t.time + seconds;
    if (kind == WakeKind::UnscaledTime) chain.wakeAt = t.unscaledTime + seconds;
}
} // namespace detail

void RoutineHandle::Stop() {
    if (auto c = chain_.lock()) c->scheduler->Stop(*c);
}

Scheduler::~Scheduler() {
    for (auto& c : chains_)
        c->cancelled = true;
    chains_.clear();
}

RoutineHandle Scheduler::Start(Routine routine, Behaviour* owner, Life ownerLife, std::string label) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto chain = std::make_shared<RoutineChain>();
    chain->scheduler = this;
    chain->root = handle;
    chain->rootPromise = &handle.promise();
    chain->resumePoint = handle;
    chain->owner = owner;
    chain->ownerLife = std::move(ownerLife);
    chain->label = std::move(label);
    handle.promise().chain = chain.get();
    chains_.push_back(chain);
    Resume(chain);
    return RoutineHandle(chain);
}

void Scheduler::Resume(const std::shared_ptr<RoutineChain>& chain) {
    std::shared_ptr<RoutineChain> keep = chain; // the routine may stop itself while it runs
    // While this is above zero, Stop only marks the chain, because frames that are executing must
    // not be destroyed; the last line here then finishes it.
    ++keep->running;
    keep->resumePoint.resume();
    --keep->running;
    // An awaited routine's exception is rethrown in its awaiter, so it reaches the root, and this
    // log, only if nothing on the way caught it.
    if (keep->root && keep->root.done()) {
        keep->done = true;
        if (keep->rootPromise->error) {
            try {
                std::rethrow_exception(keep->rootPromise->error);
            } catch (const std::exception& e) {
                Log::Error("routine {} failed: {}", keep->label, e.what());
            } catch (...) {
                Log::Error("routine {} failed with an unknown error", keep->label);
            }
        }
    }
    if ((keep->done || keep->cancelled) && keep->running == 0) Finish(*keep);
}

void Scheduler::Finish(RoutineChain& chain) {
    // Set first, so that a Stop coming from a destructor in the dying frames returns at once.
    chain.done = true;
    chain.predicate = nullptr;
    chain.DestroyFrames();
    if (ticking_ == 0) Compact();
}

namespace {
constexpr double kTimeTolerance = 1e-7;
}

bool Scheduler::Ready(RoutineChain& c) {
    // Even a wait of zero seconds lasts until a later frame.
    if (time_.frameCount <= c.suspendFrame) return false;
    switch (c.wake) {
    case WakeKind::Frame:
        return true;
    // The tolerance absorbs the rounding of summed 1/60 s steps (30 of them make 0.4999...).
    case WakeKind::ScaledTime:
        return time_.time + kTimeTolerance >= c.wakeAt;
    case WakeKind::UnscaledTime:
        return time_.unscaledTime + kTimeTolerance >= c.wakeAt;
    case WakeKind::Until:
        return c.predicate();
    case WakeKind::While:
        return !c.predicate();
    }
    return true;
}

void Scheduler::Tick() {
    ++ticking_;
    const size_t count = chains_.size();
    for (size_t i = 0; i < count; ++i) {
        // A resumed routine may start others and so reallocate the vector, hence the index and the
        // copied pointer.
        std::shared_ptr<RoutineChain> c = chains_[i];
        if (c->done || c->cancelled || c->running > 0) continue;
        if (c->ownerLife && !c->ownerLife->alive) {
            Stop(*c);
            continue;
        }
        bool ready = false;
        try {
            // The predicate runs outside the coroutine here, so its exception cannot be caught by
            // the routine and ends the chain instead.
            ready = Ready(*c);
        } catch (const std::exception& e) {
            Log::Error("routine {} failed in its wait condition: {}", c->label, e.what());
            Stop(*c);
            continue;
        }
        if (ready) Resume(c);
    }
    --ticking_;
    Compact();
}

void Scheduler::Stop(RoutineChain& chain) {
    if (chain.done) return;
    chain.cancelled = true;
    if (chain.running == 0) Finish(chain);
}

void Scheduler::StopAllOf(const Behaviour* owner) {
    // Copy: stopping destroys frames whose destructors may stop other routines.
    auto copy = chains_;
    for (auto& c : copy)
        if (c->owner == owner) Stop(*c);
}

void Scheduler::StopAll() {
    auto copy = chains_;
    for (auto& c : copy)
        Stop(*c);
}

size_t Scheduler::LiveCount() const {
    return static_cast<size_t>(
        std::count_if(chains_.begin(), chains_.end(), [](auto& c) { return !c->done && !c->cancelled; }));
}

void Scheduler::Compact() {
    std::erase_if(chains_, [](const std::shared_ptr<RoutineChain>& c) {
        return (c->done || c->cancelled) && c->running == 0 && !c->root;
    });
}

} // namespace engine
