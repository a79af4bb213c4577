/*
 * Turns the destruction of a nearby chip into a hit on the owner's slot. Listen subscribes to the
 * project-wide destruction signal, Damages filters each event by guard, reason, type and distance,
 * and BombTools::HitAndShow deals the hit. The subscription id is the only state kept, with 0
 * meaning none.
 */
#include "core/contents/AdjacentDamage.h"

#include "core/base/Project.h"
#include "core/content/IChip.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/StoneChip.h"

namespace Tessal::GameCore {

bool AdjacentDamage::Damages(ISlotContent& owner, const ISlotContent& destroyed, Guard guard) {
    if (guard == Guard::SelfAndStones) {
        if (owner.destroying() || &destroyed == &owner) return false;
        if (dynamic_cast<const StoneChip*>(&destroyed)) return false;
    }
    if (destroyed.context.reason != HitReason::Matching) return false;
    if (!dynamic_cast<const IChip*>(&destroyed)) return false;
    if (!destroyed.slot || !owner.slot) return false;
    // A distance below 2 takes in the owner's own slot (0) as well as a direct neighbour (1).
    return destroyed.slot->position.FourSideDistanceTo(owner.slot->position) < 2;
}

void AdjacentDamage::Listen(ISlotContent& owner, Guard guard) {
    // Dropping the earlier subscription first keeps a repeated Listen from hitting twice per
    // event.
    Stop();
    engine::Ref<ISlotContent> self = owner.Self<ISlotContent>();
    id_ = Project::onSlotContentPrepareToDestroy.AddListener(
        owner.LifeOf(), [self, guard](const engine::Ref<ISlotContent>& destroyed) {
            if (!self || !destroyed || !Damages(*self, *destroyed, guard)) return;
            // The slot may hold a block over this content: the hit goes where the slot sends it.
            if (engine::Ref<Slot> at = self->slot) BombTools::HitAndShow(*at, HitContext());
        });
}

void AdjacentDamage::Stop() {
    if (id_ != 0) Project::onSlotContentPrepareToDestroy.RemoveListener(id_);
    id_ = 0;
}

} // namespace Tessal::GameCore
