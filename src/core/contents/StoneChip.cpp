/*
 * Listens for adjacent damage from Initialize until OnKill, and when destroyed waits on its
 * "Destroying" clip.
 */
#include "core/contents/StoneChip.h"

#include "core/contents/ObstacleTools.h"

namespace Tessal::GameCore {

void StoneChip::Initialize() {
    IChip::Initialize();
    damage_.Listen(*this, AdjacentDamage::Guard::SelfAndStones);
}

void StoneChip::OnKill() {
    damage_.Stop();
    IChip::OnKill();
}

engine::Routine StoneChip::Destroying() {
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

} // namespace Tessal::GameCore
