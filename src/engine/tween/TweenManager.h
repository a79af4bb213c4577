#pragma once

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/anim/ITintable.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTypes.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The tweens of one engine, advanced in the frame's tween phase. One per engine: reach it with
// Tweens::Of(engine) or Tweens::Of(component).
//
// A tween reads its start value when it starts (after its delay, on the first tween update after it
// was made) and lands exactly on its end value when its time is up. Transform and tint tweens are
// bound to their target's object; any tween can be bound to more objects with SetLink. A tween whose
// bound object dies is dropped silently: nothing of it runs again, not even OnKill.
// The default ease is OutQuad; sequences and delayed calls run linearly.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Keeps room for this many tweens and sequences ready; more still work, the pools grow.
    void SetCapacity(size_t tweens, size_t sequences);
    TweenCapacity Capacity() const;

    // A value through a getter and a setter, from the getter's value at start to `end`.
    template <Tweenable T, class Get, class Set>
    requires std::invocable<Set, T> && std::convertible_to<std::invoke_result_t<Get>, T>
        TweenHandle To(Get get, Set set, T end, float duration) {
        return MakeValue(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end), duration);
    }
    // A value from a fixed start, through a setter only (a counter running up, a volume fading).
    template <Tweenable T, class Set>
    requires std::invocable<Set, T> TweenHandle FromTo(Set set, T from, T to, float duration) {
        return MakeValue(std::make_unique<ValueDriver<T>>(std::move(set), from, to), duration);
    }

    // Transforms, bound to the transform's object. Positions in world or local units; rotations in
    // degrees about z; the axis forms leave the other axes as they are at each step.
    TweenHandle Move(Transform& t, Vec3 to, float duration);
    TweenHandle MoveX(Transform& t, float to, float duration);
    TweenHandle MoveY(Transform& t, float to, float duration);
    TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
    TweenHandle LocalMoveX(Transform& t, float to, float duration);
    TweenHandle LocalMoveY(Transform& t, float to, float duration);
    TweenHandle Scale(Transform& t, Vec3 to, float duration);
    TweenHandle Scale(Transform& t, float to, float duration);
    TweenHandle Rotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    TweenHandle LocalRotate(Transform& t, float degrees, float duration,
                            RotateMode mode = RotateMode::Shortest);

    // Colour and opacity of anything tintable, bound to its object. An empty handle target gives a
    // dead tween handle (and an error in the log).
    TweenHandle Tint(Ref<ITintable> target, Color to, float duration);
    TweenHandle Fade(Ref<ITintable> target, float alpha, float duration);
    template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, ITintable>
        TweenHandle Tint(C& target, Color to, float duration) {
        return Tint(Ref<ITintable>(target.LifeOf(), &target), to, duration);
    }
    template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, ITintable>
        TweenHandle Fade(C& target, float alpha, float duration) {
        return Fade(Ref<ITintable>(target.LifeOf(), &target), alpha, duration);
    }

    SequenceHandle Sequence();
    // Runs `fn` once, `delay` seconds from now. Bind it with SetLink to the object it belongs to.
    TweenHandle DelayedCall(float delay, std::function<void()> fn);

    // Kills every running tween bound to `target` (not tweens inside sequences); returns how many.
    int Kill(const Life& target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const Life& target) const;
    // Tweens alive outside sequences (a sequence counts once).
    size_t ActiveCount() const;

    // Advances every tween by its clock's delta; the engine calls it in the tween phase.
    void Update(double scaledDelta, double unscaledDelta);

private:
    friend class TweenHandleBase;
    friend class SequenceHandle;
    using Record = tween_detail::Record;

    // Pool.
    Record& Allocate(tween_detail::Kind kind);
    // The record of a tween not yet killed (its links may have died; the next update drops it).
    Record* Live(TweenId id);
    const Record* Live(TweenId id) const;
    Record& At(uint32_t index) { return *records_[index]; }
    TweenId IdOf(const Record& r) const { return {r.index, r.generation}; }
    void Release(Record& r);
    void FlushReleases();
    void Grow(bool sequencePool);

    TweenHandle MakeValue(std::unique_ptr<TweenDriver> driver, float duration);
    // A value tween on a transform, bound to the transform's object.
    TweenHandle OnTransform(Transform& t, std::unique_ptr<TweenDriver> driver, float duration);
    TweenHandle VectorTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                            Vec3 to, float duration);
    TweenHandle AxisTween(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3),
                          float Vec3::*axis, float to, float duration);
    TweenHandle Handle(const Record& r) { return TweenHandle(Ref<TweenManager>(life_, this), IdOf(r)); }

    // Play control, shared by handles and the update pass.
    void KillRecord(Record& r, bool complete);
    void KillSilently(Record& r);
    void CompleteRecord(Record& r);
    void RestartRecord(Record& r);
    bool AddToSequence(Record& seq, double at, Record& child);
    bool AddCallbackToSequence(Record& seq, double at, std::function<void()> fn);

    // Playback (TweenPlayback.cpp).
    void Step(Record& r, double dt);
    bool Start(Record& r);
    enum class Moved { Running, Completed, Interrupted };
    Moved MoveTo(Record& r, double target);
    void Seek(Record& r, double position);
    bool ApplyAt(Record& r, double progress, int loopIndex);
    bool SequenceGoto(Record& seq, double time);
    bool ChildForward(Record& child, double local);
    void ChildBackward(Record& child, double local);
    void BeginPass(Record& seq, bool rewindValues);
    bool Run(Record& r, const tween_detail::Callback& cb);
    bool Settled(const Record& r, uint32_t epoch) const { return r.killed || r.epoch != epoch; }

    // Keeps records from being freed while user code that may touch them runs.
    struct Busy {
        TweenManager& m;
        explicit Busy(TweenManager& manager) : m(manager) { ++m.depth_; }
        ~Busy() {
            if (--m.depth_ == 0) m.FlushReleases();
        }
    };

    Life life_ = std::make_shared<LifeToken>();
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<uint32_t> freeTweens_;
    std::vector<uint32_t> freeSequences_;
    std::vector<TweenId> active_; // top-level tweens, in creation order
    std::vector<uint32_t> pendingRelease_;
    TweenCapacity capacity_;
    TweenCapacity reserved_; // as asked by SetCapacity, to note when the pools outgrow it
    int depth_ = 0;
    bool grewPastCapacity_ = false;
};

// The way in from game code: Tweens::Of(engine()).Move(transform(), target, 0.3f).
struct Tweens {
    static TweenManager& Of(Engine& engine) { return engine.Service<TweenManager>(); }
    static TweenManager& Of(const Component& component) { return Of(component.engine()); }
};

} // namespace engine
