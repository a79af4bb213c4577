#pragma once

#include "engine/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Scheduler;
class Behaviour;
struct RoutineChain;

namespace detail {

// What every routine frame knows: the chain it runs in (for waits) and who awaits its end.
struct PromiseBase {
    RoutineChain* chain = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            std::coroutine_handle<> next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

} // namespace detail

enum class WakeKind { Frame, ScaledTime, UnscaledTime, Until, While };

// One started routine with everything it awaits inside it. Owned by the scheduler.
struct RoutineChain {
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    detail::PromiseBase* rootPromise = nullptr;
    std::coroutine_handle<> resumePoint;
    WakeKind wake = WakeKind::Frame;
    int64_t suspendFrame = 0;
    double wakeAt = 0;
    std::function<bool()> predicate;
    Life ownerLife;
    Behaviour* owner = nullptr;
    std::string label;
    bool done = false;
    bool cancelled = false;
    int running = 0;

    RoutineChain() = default;
    RoutineChain(const RoutineChain&) = delete;
    RoutineChain& operator=(const RoutineChain&) = delete;
    ~RoutineChain() { DestroyFrames(); }
    void DestroyFrames() {
        if (root) {
            auto r = std::exchange(root, nullptr);
            r.destroy();
        }
    }
};

namespace detail {
// Records the wait in the chain; the scheduler resumes `h` once the wait is over.
void Suspend(RoutineChain& chain, std::coroutine_handle<> h, WakeKind kind, double seconds,
             std::function<bool()> predicate);
} // namespace detail

// A step-wise routine. Created suspended; runs when started on a behaviour or awaited by another
// routine (then synchronously up to its first wait, and the awaiter goes on when it ends).
class [[nodiscard]] Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, nullptr); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().chain = parent.promise().chain;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) std::exchange(h_, nullptr).destroy();
    }
    Handle h_;
};

// GCC 12 miscompiles a bare `while (co_await x)` over a coroutine parameter (the loop never runs):
// always bind the result, `while (auto v = co_await x)`.

// A routine that also produces values with co_yield. The consumer pulls them with
// `while (auto v = co_await producer.Next())`; waits inside the producer suspend the consumer too.
template <class T> class [[nodiscard]] Producer {
public:
    struct promise_type : detail::PromiseBase {
        std::optional<T> value;
        Producer get_return_object() {
            return Producer(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        void return_void() {}
        struct YieldAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                std::coroutine_handle<> next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        YieldAwaiter yield_value(T v) {
            value = std::move(v);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Producer() = default;
    Producer(Producer&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Producer& operator=(Producer&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Producer() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }

    struct NextAwaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.done(); }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> consumer) noexcept {
            h.promise().chain = consumer.promise().chain;
            h.promise().continuation = consumer;
            h.promise().value.reset();
            return h;
        }
        std::optional<T> await_resume() const {
            if (!h) return std::nullopt;
            if (h.promise().error) std::rethrow_exception(h.promise().error);
            if (h.done()) return std::nullopt;
            return std::move(h.promise().value);
        }
    };
    NextAwaiter Next() noexcept { return NextAwaiter{h_}; }

private:
    explicit Producer(Handle h) : h_(h) {}
    void Reset() {
        if (h_) std::exchange(h_, nullptr).destroy();
    }
    Handle h_;
};

// --- Waits -------------------------------------------------------------------------------------

template <class Derived> struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame : WaitBase<NextFrame> {
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().chain, h, WakeKind::Frame, 0, {});
    }
};

// Resumes once `seconds` of scaled game time have passed (never while the time scale is 0).
struct WaitForSeconds : WaitBase<WaitForSeconds> {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().chain, h, WakeKind::ScaledTime, seconds, {});
    }
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime : WaitBase<WaitForSecondsRealtime> {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().chain, h, WakeKind::UnscaledTime, seconds, {});
    }
};

// Goes on at once when the predicate already holds, else on the first frame it does.
// GCC 12 destroys the temporaries of a co_await expression twice: a predicate that captures
// anything with a destructor (a shared_ptr, a string) goes in a named awaitable first,
// `WaitUntil ready(...); co_await ready;`, or its captures are released twice.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().chain, h, WakeKind::Until, 0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate is already false, else on the first frame it is.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(*h.promise().chain, h, WakeKind::While, 0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// A handle to a started routine: tells whether it still runs and can stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineChain> c) : chain_(std::move(c)) {}
    bool IsRunning() const {
        auto c = chain_.lock();
        return c && !c->done && !c->cancelled;
    }
    void Stop();
    bool operator==(const RoutineHandle& o) const {
        return !chain_.owner_before(o.chain_) && !o.chain_.owner_before(chain_);
    }

private:
    std::weak_ptr<RoutineChain> chain_;
};

} // namespace engine
