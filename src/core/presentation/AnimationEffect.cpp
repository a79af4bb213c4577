/*
 * Ties an effect's end to its launch clip; with no animator it is complete at once.
 */
#include "core/presentation/AnimationEffect.h"

#include "core/presentation/ContentAnimator.h"

namespace Tessal::GameCore {

void AnimationEffect::Launch() {
    PlayLaunchClip();
}

bool AnimationEffect::IsComplete() {
    return !animator || !animator->IsPlaying(launchClip);
}

} // namespace Tessal::GameCore
