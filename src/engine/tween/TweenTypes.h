#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// How a tween with several loops goes round: back to its start each time, or back and forth.
enum class LoopType : uint8_t { Restart, Yoyo };

// Which clock drives a tween: game time (stops at time scale 0) or real frame time.
enum class TimeMode : uint8_t { Scaled, Unscaled };

// How a rotation tween reaches its angle: the short way round, or through every degree in between.
enum class RotateMode : uint8_t { Shortest, Literal };

inline constexpr int kInfiniteLoops = -1;

// Room kept ready in the tween pools; more tweens than this still work, the pools grow.
struct TweenCapacity {
    size_t tweens = 0;
    size_t sequences = 0;
};

// Where a tween lives in its manager's pool; the generation tells a reused slot from the old tween.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace engine
