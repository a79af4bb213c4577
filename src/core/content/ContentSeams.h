#pragma once

#include "engine/Ref.h"

namespace Tessal::GameCore {

class Slot;
class IChip;

// The kit's ties to parts of the game that are built elsewhere, kept together in one place.

// Raises CollectingChipEvent for a content being destroyed in `slot`. A failing listener is logged
// and does not stop the destruction.
void RaiseCollectingChip(const engine::Ref<Slot>& slot);

// The running level rule's match counter (matchDate); 0 while no session runs.
int CurrentMatchDate();

// Starts the motion routine a chip runs for its whole life.
void StartChipMotion(IChip& chip);

} // namespace Tessal::GameCore
