/*
 * Runs an effect from its data to its death. Configure and Initialize supply the clip name and the
 * parts to play it on; Play then activates the object, launches it and starts a timer that polls
 * for completion and kills it.
 */
#include "core/presentation/IEffect.h"

#include "core/content/ContentParts.h"
#include "core/content/PrototypeData.h"
#include "core/field/FieldAssistant.h"
#include "core/presentation/ContentAnimator.h"
#include "core/presentation/ContentSound.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Tessal::GameCore {

void IEffect::Configure(const PrototypeData& data) {
    ILiveContent::Configure(data);
    // The current value serves as the fallback, so data without the key changes nothing.
    killAfterLifetime = data.values.Bool("killAfterLifetime", killAfterLifetime);
    launchClip = data.values.String("launchClip", launchClip);
}

void IEffect::Initialize() {
    ILiveContent::Initialize();
    sound = FindPart<ContentSound>(gameObject());
    animator = FindPart<ContentAnimator>(gameObject());
}

void IEffect::Play() {
    if (isStarted) return;
    // A loose effect belongs to the field, so that it goes when the field goes.
    if (!transform().parent())
        if (FieldAssistant* field = FieldAssistant::main(); field && field->sceneFolder)
            transform().SetParent(&field->sceneFolder->transform(), true);
    gameObject().SetActive(true);
    isStarted = true;
    // Launch must come before the timer: an AnimationEffect whose clip is not yet playing counts
    // as complete and could be killed at once.
    Launch();
    if (killAfterLifetime) StartRoutine(KillTimer(), "KillTimer");
}

void IEffect::Repaint(ItemColor color) {
    RepaintSprites(gameObject(), color);
}

engine::Routine IEffect::KillTimer() {
    while (!IsComplete())
        co_await engine::NextFrame{};
    Kill();
}

void IEffect::PlayLaunchClip() {
    if (animator) animator->Play(launchClip);
    if (sound) sound->Play(launchClip);
}

} // namespace Tessal::GameCore
