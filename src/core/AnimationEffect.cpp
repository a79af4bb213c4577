/*
 * Plays the launch clip and polls the animator for its end; without an animator the effect counts
 * as complete.
 */
#include "core/AnimationEffect.h"

#include "core/ContentAnimator.h"

namespace Tessal::GameCore {

void AnimationEffect::Launch() {
    PlayLaunchClip();
}

bool AnimationEffect::IsComplete() {
    return !animator || !animator->IsPlaying(launchClip);
}

} // namespace Tessal::GameCore
