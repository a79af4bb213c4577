/*
 * Gives chips their landing effects, their flashing and their push from blasts. Initialize starts
 * the motion routine once the base set-up is done; Explode only adds to a chip's impuls and moves
 * nothing itself.
 */
#include "core/content/IChip.h"

#include "engine/Transform.h"

#include "core/base/Project.h"
#include "core/content/ContentHooks.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IContentSound.h"
#include "core/content/Slot.h"

#include <memory>

namespace Tessal::GameCore {

void IChip::Initialize() {
    ISlotContent::Initialize();
    StartChipMotion(*this);
}

void IChip::OnLand() {
    if (animator) animator->Play("Landing");
    if (isActiveContent() && sound) sound->Play("Landing");
}

void IChip::Flashing() {
    PlayClip("Flashing");
    engine::Ref<IChip> self = Self<IChip>();
    // The listener needs its own id to remove itself, but the id is known only after AddListener
    // returns, so both share it through this pointer.
    auto id = std::make_shared<engine::Signal<>::Id>(0);
    // One shot: the listener removes itself when the swap comes, and dies with the chip.
    *id = Project::onSwapSuccess.AddListener(LifeOf(), [self, id] {
        Project::onSwapSuccess.RemoveListener(*id);
        if (self) self->StopFlashing();
    });
}

void IChip::StopFlashing() {
    if (animator) animator->Complete("Flashing");
}

void IChip::ParentRemove() {
    if (slot) slot->SetChip({});
}

void IChip::Explode(engine::Vec3 center, float radius, float force) {
    // Also turns away a NaN radius, and keeps the division below from dividing by zero.
    if (!(radius > 0)) return;
    const float multiplier = Project::ExplosionMultiplier();
    for (const engine::Ref<IChip>& chip : GetAll<IChip>()) {
        const Slot* at = chip->slot.get();
        if (!at || !at->isActiveSlot || at->block) continue;
        engine::Vec3 d = chip->transform().position() - center;
        float distance = d.Length();
        if (distance > radius) continue;
        // With radius 4 and distance 2, t is 0.5 and the push is d times 0.25, before multiplier
        // and force.
        float t = (radius - distance) / radius;
        engine::Vec3 push = d * (multiplier * force * t * t);
        push.z = 0;
        chip->AddImpuls(push);
    }
}

} // namespace Tessal::GameCore
