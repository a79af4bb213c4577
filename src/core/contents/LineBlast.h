#pragma once

#include "core/base/Side.h"
#include "core/base/int2.h"
#include "core/content/HitContext.h"
#include "core/contents/LineDirections.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace Tessal::GameCore {

class Slot;

// The blast of line bombs and the line mix: lines from a centre that grow one cell per step until
// they leave the active window (holes do not stop them), each line `offset` cells wide on both sides.
namespace LineBlast {

struct Wave {
    int2 center;
    LineDirections directions;
    // A bomb's own slot is its own: the blast leaves it out and goes on at once from the cells beside
    // it. A mix hits the centre too and waits a step after it.
    bool fromBomb = true;
    float pushRadius = 3;
    float pushForce = 13;
    double stepSeconds = 0.06;
};

// Every existing slot the blast will reach, each once, in the order of the steps.
// The centre and its side cells come first, so a wide line is as wide beside the centre as anywhere.
std::vector<engine::Ref<Slot>> Group(int2 center, const LineDirections& directions);
// Hits coord + offset x side unless `hitted` holds it already; shows the points of an active slot.
void Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted, const HitContext& context);
// Runs the blast step by step.
engine::Routine Run(Wave wave, HitContext context);

} // namespace LineBlast

} // namespace Tessal::GameCore
