/*
 * Computes eased progress and converts eases to and from their names. EaseAt settles the ends
 * itself and passes a t strictly between 0 and 1 to one function per family, which picks the In,
 * Out or InOut curve. Those functions rely on this, as some of their formulas miss 0 or 1 slightly
 * at the ends. The name table is indexed by the enum's value, for writing as well as parsing.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The usual overshoot of the Back family (about 10 %).
constexpr float kBack = 1.70158f;
// Each half of InOutBack is drawn at half height, so it needs a larger constant to overshoot by
// about the same 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature that meet at 1, with low points at 0, 0.75, 0.9375 and
// 0.984375. At t = 1 / d the first gives 1, and so does the second: 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Quad(Ease e, float t) {
    if (e == Ease::InQuad) return t * t;
    if (e == Ease::OutQuad) return 1 - (1 - t) * (1 - t);
    // The two halves meet at 0.5. As in the other family functions, whatever is not In or Out is
    // treated as InOut.
    return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
}

float Cubic(Ease e, float t) {
    if (e == Ease::InCubic) return t * t * t;
    if (e == Ease::OutCubic) return 1 - std::pow(1 - t, 3.0f);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

float Sine(Ease e, float t) {
    if (e == Ease::InSine) return 1 - std::cos(t * kPi / 2);
    if (e == Ease::OutSine) return std::sin(t * kPi / 2);
    return -(std::cos(kPi * t) - 1) / 2;
}

float Expo(Ease e, float t) {
    // At t = 0 this would give 2^-10, about 0.001, and OutExpo falls short of 1 by as much;
    // EaseAt's early returns make both ends exact.
    if (e == Ease::InExpo) return std::pow(2.0f, 10 * t - 10);
    if (e == Ease::OutExpo) return 1 - std::pow(2.0f, -10 * t);
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float Back(Ease e, float t) {
    // Dips below zero first, to about -0.088 at t = 0.5, so callers must accept values outside
    // 0..1.
    if (e == Ease::InBack) return (kBack + 1) * t * t * t - kBack * t * t;
    if (e == Ease::OutBack) {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    if (t < 0.5f) return (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
    float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

float Elastic(Ease e, float t) {
    // One swing takes 3 units of 10 * t, or 0.3 of the duration; c5 gives 0.225. OutElastic at t =
    // 0.1 is 0.5 * sin(30 degrees) + 1 = 1.25.
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    if (e == Ease::InElastic) return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
    if (e == Ease::OutElastic) return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
    if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2;
    return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
}

float Bounce(Ease e, float t) {
    // InBounce is OutBounce turned around in time and value; InOut plays the turned one, then the
    // plain one, each at half size.
    if (e == Ease::InBounce) return 1 - OutBounce(1 - t);
    if (e == Ease::OutBounce) return OutBounce(t);
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

// Must follow the order of Ease, since a position here is the enum's value. Too few names would
// still compile and leave empty ones at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InQuad",   "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",
    "InOutCubic",   "InSine",   "OutSine",   "InOutSine",   "InExpo",    "OutExpo",
    "InOutExpo",    "InBack",   "OutBack",   "InOutBack",   "InElastic", "OutElastic",
    "InOutElastic", "InBounce", "OutBounce", "InOutBounce",
};

// Folds ASCII letters alone, so the result does not depend on the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

float EaseAt(Ease ease, float t) {
    // NaN counts as the start: a broken progress must not fling a value to infinity.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad:
        return Quad(ease, t);
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic:
        return Cubic(ease, t);
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
        return Sine(ease, t);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
        return Expo(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return Back(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t);
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
        return Bounce(ease, t);
    }
    // Reached for a value outside the enumerators, such as a cast integer; it moves linearly, in
    // line with the "Linear" that ToString gives it.
    return t;
}

std::string_view ToString(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// The whole name must match, so surrounding spaces make it unknown.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace engine
