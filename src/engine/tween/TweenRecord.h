#pragma once

#include "engine/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine::tween_detail {

// Held through a shared pointer so a callback that replaces or kills its own tween while it runs
// does not destroy the function under itself.
using Callback = std::shared_ptr<const std::function<void()>>;

enum class Kind : uint8_t { Value, Sequence, Interval };

// Bad times from callers (negative, NaN, infinite) become 0, with a warning, rather than a tween that
// never ends.
double SaneSeconds(float seconds, const char* what);

inline constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

// One entry of a sequence: a tween of the pool and where it starts on the sequence's time line.
struct Child {
    uint32_t index;
    double start;
};

// One tween of the manager's pool. Records are reused: `generation` grows each time one is freed,
// so handles to the old tween read as dead. Internal to the tween engine.
struct Record {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool sequencePool = false; // which free list it returns to
    bool inUse = false;
    Kind kind = Kind::Value;

    // Settings.
    double duration = 0; // one loop, in seconds (a speed until start, for speed-based tweens)
    double delay = 0;
    int loops = 1; // kInfiniteLoops for endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    TimeMode timeMode = TimeMode::Scaled;
    bool speedBased = false;
    bool autoKill = true;

    // State.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool touched = false; // inside a sequence: has moved its target since it was last rewound
    double delayElapsed = 0;
    double position = 0; // seconds into the loops, after the delay
    int completedLoops = 0;
    // Bumped by every outside change of the play state (restart, complete, kill), so a step that
    // ran a callback can tell the ground moved under it and stop.
    uint32_t epoch = 0;
    uint32_t parent = kNoParent;

    std::vector<Life> links; // the tween dies silently when any of these dies
    std::unique_ptr<TweenDriver> driver;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences.
    std::vector<Child> children; // ordered by start time, insertion order among equals
    double lastStart = 0;        // where the last added entry began (Join starts there)
    double playhead = 0;         // sequence time last applied

    bool nested() const { return parent != kNoParent; }
    int LoopCount() const { return loops == kInfiniteLoops ? 1 : loops; }
    // Time the tween takes inside a sequence (endless loops count once there).
    double Span() const { return delay + duration * LoopCount(); }
    bool LinksAlive() const {
        for (const Life& l : links)
            if (!l || !l->alive) return false;
        return true;
    }
};

} // namespace engine::tween_detail
