#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over time. Each family comes as In (slow start), Out (slow end)
// and InOut (slow at both ends). Back overshoots a little, Elastic springs, Bounce lands in hops.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for a linear progress t. t is clamped to 0..1, and the result is exactly 0 at 0 and
// exactly 1 at 1 for every ease, so a tween always lands on its end value.
float EaseAt(Ease ease, float t);

// The name used in data files ("OutBack"); parsing ignores case and returns none for unknown names.
std::string_view ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

} // namespace engine
