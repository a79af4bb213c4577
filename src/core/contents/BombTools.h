#pragma once

#include "core/base/ItemColor.h"
#include "core/base/int2.h"
#include "core/content/HitContext.h"

#include "engine/Ref.h"

#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

class ISlotContent;
class Slot;

// The small steps every blast is made of.
namespace BombTools {

// The slot at `at` when it exists and lies in the active window; none otherwise.
engine::Ref<Slot> ActiveSlot(int2 at);
// Inside the session's active window (the whole grid when no session runs).
bool InActiveArea(int2 at);
// Hits the slot and shows the points it gave at the slot, in the slot's colour.
int HitAndShow(Slot& slot, const HitContext& context, float size = 1);
// A bomb's own detonation: its slot hit with no context, the points shown.
void ExplodeInSlot(ISlotContent& bomb);
// One of the session's level colours; any real colour when no session runs.
ItemColor RandomLevelColor(engine::Random& random);
// The content still plays its "Destroying" clip.
bool PlaysDestroying(const ISlotContent& content);
// Existing active slots around `center` in the eight directions (Right first, counter-clockwise).
std::vector<engine::Ref<Slot>> Neighbours(int2 center);

} // namespace BombTools

} // namespace Tessal::GameCore
