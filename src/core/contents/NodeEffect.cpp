/*
 * Flies a strike along a quadratic curve with one control point between its start and its target.
 * Configure reads the ranges, OnLaunch draws the speed and places the control point, and
 * GetNewPosition then moves a parameter from 0 to 1. Every flight has to begin with OnLaunch,
 * which resets that parameter.
 */
#include "core/contents/NodeEffect.h"

#include "core/content/ContentError.h"
#include "core/content/PrototypeData.h"

#include "engine/Engine.h"
#include "engine/Random.h"

#include <cmath>
#include <fmt/format.h>
#include <sstream>

namespace Tessal::GameCore {

namespace {

NodeEffect::Range ReadRange(const PrototypeNode& values, std::string_view key, NodeEffect::Range fallback) {
    const std::string* text = values.Attr(key);
    if (!text) return fallback;
    std::istringstream in(*text);
    NodeEffect::Range r;
    // Both numbers must parse and be in order, so "3" and "3 1" throw, while "2 2" passes and Draw
    // then returns 2 without a random draw.
    if (!(in >> r.min >> r.max) || r.max < r.min)
        throw ContentError(fmt::format("\"{}\" is no range \"min max\": \"{}\"", key, *text));
    return r;
}

float Draw(engine::Random& random, NodeEffect::Range r) {
    return r.max > r.min ? random.Range(r.min, r.max) : r.min;
}

} // namespace

void NodeEffect::Configure(const PrototypeData& data) {
    // Its speed is a range, so it does not take the plain strike's single value.
    ILiveContent::Configure(data);
    gravityLocker = data.values.Bool("gravityLocker", gravityLocker);
    speedRange = ReadRange(data.values, "speed", speedRange);
    offsetDistace = ReadRange(data.values, "offsetDistace", offsetDistace);
    offsetAngle = ReadRange(data.values, "offsetAngle", offsetAngle);
}

void NodeEffect::OnLaunch() {
    engine::Random& random = engine().random();
    speed = Draw(random, speedRange);
    const engine::Vec3 line = targetPosition - startPosition;
    const float length = line.Length();
    t_ = 0;
    // A line this short gives no direction, and the divisions below would blow up.
    if (length < 1e-4f) {
        bend_ = startPosition;
        return;
    }
    const float angle = Draw(random, offsetAngle) * 3.14159265f / 180.0f;
    // For a line of (4, 0) the normal is (0, 1) and along is (1, 0): angle 0 puts the bend
    // straight beside the middle, and a positive angle shifts it towards the target.
    const engine::Vec3 normal{-line.y / length, line.x / length, 0};
    const engine::Vec3 along{line.x / length, line.y / length, 0};
    const engine::Vec3 side = normal * std::cos(angle) + along * std::sin(angle);
    bend_ = startPosition + line * 0.5f + side * Draw(random, offsetDistace);
}

engine::Vec3 NodeEffect::GetNewPosition(engine::Vec3 /*current*/, float deltaTime) {
    // The curve's length is close to the line's plus the bend; speed is along the curve.
    const float approx = (bend_ - startPosition).Length() + (targetPosition - bend_).Length();
    const float s = speed > 0 ? speed : 10;
    // At speed 10 on a length of 5, a step of 0.1 s adds 0.2, so the flight takes about five
    // steps.
    t_ = approx > 1e-4f ? std::min(1.0f, t_ + s * deltaTime / approx) : 1.0f;
    if (t_ >= 1) return targetPosition;
    const float u = 1 - t_;
    return startPosition * (u * u) + bend_ * (2 * u * t_) + targetPosition * (t_ * t_);
}

} // namespace Tessal::GameCore
