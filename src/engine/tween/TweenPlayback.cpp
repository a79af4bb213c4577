// How a tween moves through its delay, its loops and (for sequences) its time line.
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

using tween_detail::Callback;
using tween_detail::Child;
using tween_detail::Kind;

namespace {

// Fixed 1/60 s steps do not add up to round seconds exactly, and durations arrive as floats; this
// much short of an end (far less than a frame) counts as there.
constexpr double kEps = 1e-5;
// A tween with tiny loops advances at most this many loops a frame, so it can never hold the frame up.
constexpr int kMaxLoopsPerStep = 1000;

bool BackwardLoop(const tween_detail::Record& r, int loopIndex) {
    return r.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
}

} // namespace

bool TweenManager::Run(Record& r, const Callback& cb) {
    if (!cb) return !r.killed;
    // A callback bound to a dead object never runs.
    if (!r.LinksAlive()) {
        KillSilently(r);
        return false;
    }
    Callback keep = cb; // the callback may replace itself or end its tween
    Guarded("tween callback", [&] { (*keep)(); });
    return !r.killed;
}

void TweenManager::Step(Record& r, double dt) {
    if (!r.LinksAlive()) return KillSilently(r);
    if (!r.playing || r.complete) return;
    const uint32_t epoch = r.epoch;
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kEps < r.delay) return;
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
    }
    if (!r.started && (!Start(r) || Settled(r, epoch))) return;
    if (MoveTo(r, r.position + dt) == Moved::Completed && r.autoKill) KillRecord(r, false);
}

bool TweenManager::Start(Record& r) {
    r.started = true;
    if (r.driver) {
        try {
            r.driver->Capture();
        } catch (const std::exception& e) {
            Log::Error("tweens: reading a tween's start value failed: {}", e.what());
            KillSilently(r);
            return false;
        } catch (...) {
            Log::Error("tweens: reading a tween's start value failed");
            KillSilently(r);
            return false;
        }
        if (r.speedBased) {
            const double speed = r.duration;
            r.duration = speed > 0 ? r.driver->Distance() / speed : 0;
        }
    }
    return Run(r, r.onStart);
}

TweenManager::Moved TweenManager::MoveTo(Record& r, double target) {
    const uint32_t epoch = r.epoch;
    const double d = r.duration;
    const bool endless = r.loops == kInfiniteLoops && !r.nested();
    const int loops = r.LoopCount();
    target = std::max(target, r.position);
    for (int crossed = 0;; ++crossed) {
        if (!endless && r.completedLoops >= loops) return Moved::Completed;
        const double loopStart = d * r.completedLoops;
        const double loopEnd = loopStart + d;
        if (target + kEps < loopEnd || crossed >= kMaxLoopsPerStep) {
            r.position = std::min(target, loopEnd);
            const double into = r.position - loopStart;
            const double progress = d <= 0 ? 1 : into < kEps ? 0 : into / d;
            if (!ApplyAt(r, progress, r.completedLoops) || Settled(r, epoch)) return Moved::Interrupted;
            if (!Run(r, r.onUpdate) || Settled(r, epoch)) return Moved::Interrupted;
            return Moved::Running;
        }
        if (!ApplyAt(r, 1, r.completedLoops) || Settled(r, epoch)) return Moved::Interrupted;
        ++r.completedLoops;
        r.position = loopEnd;
        if (!endless && r.completedLoops >= loops) {
            r.complete = true;
            if (!Run(r, r.onUpdate) || Settled(r, epoch)) return Moved::Interrupted;
            if (!Run(r, r.onStepComplete) || Settled(r, epoch)) return Moved::Interrupted;
            if (!Run(r, r.onComplete) || Settled(r, epoch)) return Moved::Interrupted;
            return Moved::Completed;
        }
        if (!Run(r, r.onStepComplete) || Settled(r, epoch)) return Moved::Interrupted;
        // A new forward pass through a sequence runs its callbacks again.
        if (r.kind == Kind::Sequence && !BackwardLoop(r, r.completedLoops)) {
            BeginPass(r, r.loopType == LoopType::Restart);
            if (Settled(r, epoch)) return Moved::Interrupted;
        }
        // An endless loop of no length goes round once a frame.
        if (d <= kEps && endless) {
            if (!Run(r, r.onUpdate) || Settled(r, epoch)) return Moved::Interrupted;
            return Moved::Running;
        }
    }
}

void TweenManager::Seek(Record& r, double position) {
    const double d = r.duration;
    const int loops = r.LoopCount();
    const double end = d * loops;
    position = std::clamp(position, 0.0, end);
    int loop = 0;
    double progress = 1;
    if (position + kEps >= end) {
        loop = loops - 1;
    } else if (d > 0) {
        loop = std::min(static_cast<int>(position / d), loops - 1);
        progress = (position - d * loop) / d;
    }
    r.position = position;
    r.complete = position + kEps >= end;
    r.completedLoops = r.complete ? loops : loop;
    ApplyAt(r, progress, loop);
}

bool TweenManager::ApplyAt(Record& r, double progress, int loopIndex) {
    const float p = static_cast<float>(BackwardLoop(r, loopIndex) ? 1 - progress : progress);
    switch (r.kind) {
    case Kind::Value:
        try {
            r.driver->Apply(EaseAt(r.ease, p));
        } catch (const std::exception& e) {
            Log::Error("tweens: setting a tween's value failed: {}", e.what());
            KillSilently(r);
        } catch (...) {
            Log::Error("tweens: setting a tween's value failed");
            KillSilently(r);
        }
        return !r.killed;
    case Kind::Sequence: {
        const double shaped = r.ease == Ease::Linear ? p : EaseAt(r.ease, p);
        return SequenceGoto(r, shaped * r.duration);
    }
    case Kind::Interval:
        return true;
    }
    return true;
}

bool TweenManager::SequenceGoto(Record& seq, double time) {
    const uint32_t epoch = seq.epoch;
    const bool forward = time + kEps >= seq.playhead;
    seq.playhead = time;
    if (forward) {
        // In start order, so a tween queued behind another starts from where that one ended.
        for (size_t i = 0; i < seq.children.size(); ++i) {
            const Child c = seq.children[i];
            if (c.start > time + kEps) break;
            Record& child = At(c.index);
            if (child.killed || child.complete) continue;
            ChildForward(child, time - c.start);
            if (Settled(seq, epoch)) return false;
        }
    } else {
        // Latest first, so overlapping tweens of one value unwind back to the earliest start.
        for (size_t i = seq.children.size(); i-- > 0;) {
            const Child c = seq.children[i];
            Record& child = At(c.index);
            if (child.killed || !child.touched) continue;
            ChildBackward(child, time - c.start);
            if (Settled(seq, epoch)) return false;
        }
    }
    return true;
}

bool TweenManager::ChildForward(Record& child, double local) {
    if (!child.LinksAlive()) {
        KillSilently(child); // the sequence goes on without it
        return false;
    }
    if (local + kEps < child.delay) {
        child.delayElapsed = std::max(local, 0.0);
        return true;
    }
    child.delayElapsed = child.delay;
    const uint32_t epoch = child.epoch;
    if (!child.started && (!Start(child) || Settled(child, epoch))) return false;
    child.touched = true;
    return MoveTo(child, local - child.delay) != Moved::Interrupted;
}

void TweenManager::ChildBackward(Record& child, double local) {
    if (!child.LinksAlive()) return KillSilently(child);
    if (local <= child.delay + kEps) {
        // Back before its start: it shows its start values and will start afresh.
        child.delayElapsed = std::max(local, 0.0);
        child.position = 0;
        child.completedLoops = 0;
        child.complete = false;
        child.touched = false;
        ApplyAt(child, 0, 0);
        if (child.kind == Kind::Sequence) BeginPass(child, false);
        return;
    }
    child.delayElapsed = child.delay;
    Seek(child, local - child.delay);
}

void TweenManager::BeginPass(Record& seq, bool rewindValues) {
    if (rewindValues)
        for (size_t i = seq.children.size(); i-- > 0;) {
            const Child c = seq.children[i];
            Record& child = At(c.index);
            if (!child.killed && child.touched) ChildBackward(child, -c.start);
        }
    for (const Child& c : seq.children) {
        Record& child = At(c.index);
        child.delayElapsed = 0;
        child.position = 0;
        child.completedLoops = 0;
        child.complete = false;
        child.touched = false;
        if (child.kind == Kind::Sequence) BeginPass(child, false);
    }
    seq.playhead = 0;
}

} // namespace engine
