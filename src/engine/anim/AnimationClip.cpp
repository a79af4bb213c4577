/*
 * Turns a track's sorted keyframes into one value for a moment in time, holding the end keys
 * outside their range and blending all four floats between two neighbours. The property names
 * spelled here are also the words the XML reader matches against.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

std::string_view ToString(AnimProperty property) {
    switch (property) {
    case AnimProperty::Position:
        return "position";
    case AnimProperty::Scale:
        return "scale";
    case AnimProperty::Rotation:
        return "rotation";
    case AnimProperty::Color:
        return "color";
    case AnimProperty::Alpha:
        return "alpha";
    }
    return "?";
}

std::array<float, 4> AnimationTrack::Sample(double time) const {
    if (keys.empty()) return {};
    // Frame times summed in fixed steps land a hair short of a key they reach exactly.
    const double reached = time + 1e-9;
    if (reached >= keys.back().time) return keys.back().value;
    if (time <= keys.front().time) return keys.front().value;
    // The returns above guarantee a later key and one before it, so neither access leaves the
    // vector.
    auto next = std::upper_bound(keys.begin(), keys.end(), reached,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step) return a.value;
    const double span = b.time - a.time;
    // Keys at 1 and 3 sampled at 1.5 give 0.25, which Smooth eases to 0.15625.
    float t = span > 0 ? static_cast<float>(std::clamp((time - a.time) / span, 0.0, 1.0)) : 1.0f;
    if (interpolation == Interpolation::Smooth) t = t * t * (3 - 2 * t);
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

} // namespace engine
