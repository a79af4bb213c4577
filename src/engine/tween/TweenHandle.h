#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <functional>

namespace engine {

class TweenManager;
namespace tween_detail {
struct Record;
}

// A handle to a tween that knows whether the tween still lives. Every operation on a dead handle
// (killed, finished, its target destroyed, its engine gone) does nothing.
class TweenHandleBase {
public:
    TweenHandleBase() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Running: alive, not paused and not at its end (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds into its loops (the delay not counted), one loop's duration, and loops done.
    double Elapsed() const;
    double Duration() const;
    int CompletedLoops() const;
    TweenId id() const { return id_; }

    // Ends the tween; with `complete`, it first jumps to its end and runs OnComplete (once).
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete; the tween then dies unless auto-kill is off.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and the start of its delay, playing. Needs a tween still alive, so a
    // tween meant to be replayed turns auto-kill off.
    void Restart();

    bool operator==(const TweenHandleBase& o) const { return manager_ == o.manager_ && id_ == o.id_; }

protected:
    TweenHandleBase(Ref<TweenManager> manager, TweenId id) : manager_(std::move(manager)), id_(id) {}
    tween_detail::Record* Find() const;

    void SetEaseImpl(Ease ease);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int count, LoopType type);
    void SetUpdateImpl(TimeMode mode);
    void SetSpeedBasedImpl(bool speedBased);
    void SetRelativeImpl(bool relative);
    void SetAutoKillImpl(bool autoKill);
    void SetLinkImpl(const Life& life);
    void FromImpl();
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    void SetCallback(Hook hook, std::function<void()> fn);

    Ref<TweenManager> manager_;
    TweenId id_;

    friend class TweenManager;
    friend class SequenceHandle;
};

// The chainable settings shared by tweens and sequences; each returns the handle itself.
template <class Self> class TweenSettings : public TweenHandleBase {
public:
    using TweenHandleBase::TweenHandleBase;
    TweenSettings() = default;
    explicit TweenSettings(const TweenHandleBase& other) : TweenHandleBase(other) {}

    Self& SetEase(Ease ease) {
        SetEaseImpl(ease);
        return Self_();
    }
    // Waits this long (in the tween's own clock) before it starts. Only before it starts.
    Self& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return Self_();
    }
    // count: how many times it runs (kInfiniteLoops for endless); a yoyo runs back on every second.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        SetLoopsImpl(count, type);
        return Self_();
    }
    Self& SetUpdate(TimeMode mode) {
        SetUpdateImpl(mode);
        return Self_();
    }
    // The duration given at creation is a speed (units per second) instead; only for value tweens.
    Self& SetSpeedBased(bool on = true) {
        SetSpeedBasedImpl(on);
        return Self_();
    }
    // The end value given at creation is an offset from the start value.
    Self& SetRelative(bool on = true) {
        SetRelativeImpl(on);
        return Self_();
    }
    // Off: the tween stays alive at its end, to be restarted or killed by hand.
    Self& SetAutoKill(bool on) {
        SetAutoKillImpl(on);
        return Self_();
    }
    // Binds the tween to an object: when the object dies the tween dies silently, no callback runs.
    Self& SetLink(const Life& life) {
        SetLinkImpl(life);
        return Self_();
    }
    Self& SetLink(const Component& owner) {
        SetLinkImpl(owner.LifeOf());
        return Self_();
    }
    Self& SetLink(const GameObject& owner) {
        SetLinkImpl(owner.LifeOf());
        return Self_();
    }
    // Runs from the given end value back to the target's current value; the target jumps now.
    Self& From() {
        FromImpl();
        return Self_();
    }

    Self& OnStart(std::function<void()> fn) {
        SetCallback(Hook::Start, std::move(fn));
        return Self_();
    }
    Self& OnUpdate(std::function<void()> fn) {
        SetCallback(Hook::Update, std::move(fn));
        return Self_();
    }
    Self& OnStepComplete(std::function<void()> fn) {
        SetCallback(Hook::StepComplete, std::move(fn));
        return Self_();
    }
    Self& OnComplete(std::function<void()> fn) {
        SetCallback(Hook::Complete, std::move(fn));
        return Self_();
    }
    Self& OnKill(std::function<void()> fn) {
        SetCallback(Hook::Kill, std::move(fn));
        return Self_();
    }

private:
    Self& Self_() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;
    TweenHandle(const TweenHandleBase& other) : TweenSettings(other) {}

private:
    friend class TweenManager;
    TweenHandle(Ref<TweenManager> manager, TweenId id) : TweenSettings(std::move(manager), id) {}
};

// A time line of tweens, intervals and callbacks that plays as one tween. Build it before it starts
// (it starts on the first tween update after it is made). A tween put in a sequence is played by the
// sequence only: its own delay and loops are kept inside its slot, its clock setting is ignored.
class SequenceHandle : public TweenSettings<SequenceHandle> {
public:
    SequenceHandle() = default;

    // At the end of the time line.
    SequenceHandle& Append(const TweenHandleBase& tween);
    // At the start of the entry added last.
    SequenceHandle& Join(const TweenHandleBase& tween);
    SequenceHandle& Insert(float at, const TweenHandleBase& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float at, std::function<void()> fn);

    // Through the base: a plain TweenHandle(*this) would pick this very conversion again.
    operator TweenHandle() const { return TweenHandle(static_cast<const TweenHandleBase&>(*this)); }

private:
    friend class TweenManager;
    SequenceHandle(Ref<TweenManager> manager, TweenId id) : TweenSettings(std::move(manager), id) {}
    void Place(double at, const TweenHandleBase& tween);
};

} // namespace engine
