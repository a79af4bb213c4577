#pragma once

#include "engine/Math.h"

#include <vector>

namespace engine {

class Engine;
class Collider2D;

// The 2D point probe: which enabled colliders on active objects contain a world point.
namespace Physics2D {
// The topmost one: the one whose object's sprite is drawn last (sorting layer, then order, then
// nearer z), objects without a sprite below those with one; null when none contains the point.
Collider2D* OverlapPoint(Engine& engine, Vec2 world);
// All of them, topmost first.
std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 world);
} // namespace Physics2D

} // namespace engine
