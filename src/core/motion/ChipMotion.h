#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Tessal::GameCore {

class IChip;

// The motion a chip runs for its whole life: it keeps the chip centred in its slot, lets it fall
// while gravity runs, slides it to the centre of its new slot with growing speed, lands it, and
// turns explosion pushes into a springy shake.
engine::Routine ChipPhysics(engine::Ref<IChip> chip);

// Every chip starts ChipPhysics when it is initialised (ContentHooks::startChipMotion).
void InstallChipMotion();

// Fixed constants of the motion.
inline constexpr float kAxisThreshold = 0.1f;
inline constexpr float kSpringFactor = 90.0f;
inline constexpr float kDampingFactor = 6.0f;
// The longest stretch of time the motion takes in one go (one frame at 60 per second).
inline constexpr float kLongestStep = 1.0f / 60.0f;

} // namespace Tessal::GameCore
