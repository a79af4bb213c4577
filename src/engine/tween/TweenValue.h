#pragma once

#include "engine/Math.h"

#include <cmath>
#include <concepts>

namespace engine {

// What a tween needs of a value type: a blend between two values, a sum (for relative tweens) and a
// distance (for tweens given a speed instead of a duration).
template <class T> struct TweenValue;

template <std::floating_point T> struct TweenValue<T> {
    static T Lerp(T a, T b, float t) { return a + (b - a) * static_cast<T>(t); }
    static T Add(T a, T b) { return a + b; }
    static double Distance(T a, T b) { return std::abs(static_cast<double>(b) - static_cast<double>(a)); }
};

// Whole numbers round to the nearest step, so a count ends on its exact end value.
template <std::integral T> struct TweenValue<T> {
    static T Lerp(T a, T b, float t) {
        double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
        return static_cast<T>(std::llround(v));
    }
    static T Add(T a, T b) { return static_cast<T>(a + b); }
    static double Distance(T a, T b) { return std::abs(static_cast<double>(b) - static_cast<double>(a)); }
};

template <> struct TweenValue<Vec2> {
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
    static double Distance(Vec2 a, Vec2 b) { return (b - a).Length(); }
};

template <> struct TweenValue<Vec3> {
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
    static Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
    static double Distance(Vec3 a, Vec3 b) { return (b - a).Length(); }
};

template <> struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static double Distance(Color a, Color b) {
        float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
        return std::sqrt(dr * dr + dg * dg + db * db + da * da);
    }
};

template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { TweenValue<T>::Lerp(a, b, t) } -> std::same_as<T>;
    { TweenValue<T>::Add(a, b) } -> std::same_as<T>;
    { TweenValue<T>::Distance(a, b) } -> std::same_as<double>;
};

} // namespace engine
