#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a track drives on its target object.
enum class AnimProperty { Position, Scale, Rotation, Color, Alpha };
enum class Interpolation { Linear, Step, Smooth };
enum class WrapMode { Once, Loop };

std::string_view ToString(AnimProperty property);

struct Keyframe {
    double time = 0;
    std::array<float, 4> value{};
};

// One property of one object over time. `components` says how many values each key holds
// (position x y [z], scale s | x y [z], rotation degrees, colour r g b [a], alpha).
struct AnimationTrack {
    std::string path; // child object below the animated one, "a/b"; empty for the object itself
    AnimProperty property = AnimProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    int components = 1;
    std::vector<Keyframe> keys; // sorted by time

    // The value at `time`: the first key's before it, the last key's after it.
    std::array<float, 4> Sample(double time) const;
};

// A named animation: keyframed tracks, played once or looping over `length` seconds.
struct AnimationClip {
    std::string name;
    double length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    bool looping() const { return wrap == WrapMode::Loop; }
};

} // namespace engine
