/*
 * Launch makes the bursts under the object emit and then starts the launch clip; IsComplete is
 * polled and holds no state of its own, asking the animator and the bursts afresh on each call.
 */
#include "core/presentation/ParticleEffect.h"

#include "core/presentation/ContentAnimator.h"
#include "core/presentation/ParticleBurst.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <vector>

namespace Tessal::GameCore {

void ParticleEffect::Launch() {
    std::vector<ParticleBurst*> bursts;
    gameObject().GetComponentsInChildren(bursts);
    for (ParticleBurst* burst : bursts)
        burst->Emit();
    PlayLaunchClip();
}

bool ParticleEffect::IsComplete() {
    // A missing animator counts as a finished clip, so the sparks alone decide.
    if (animator && animator->IsPlaying(launchClip)) return false;
    std::vector<ParticleBurst*> bursts;
    gameObject().GetComponentsInChildren(bursts, true);
    return std::none_of(bursts.begin(), bursts.end(), [](const ParticleBurst* b) { return b->IsAlive(); });
}

} // namespace Tessal::GameCore
