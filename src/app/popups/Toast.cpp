/*
 * Shows one message at a time by running a single routine that fades in, holds, fades out and
 * deactivates the object. show may be called at any moment, as it stops the running routine and
 * begins again from zero opacity.
 */
#include "app/popups/Toast.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Quorvin {

void Toast::show(const std::string& message, float lifeTime) {
    // The old routine must go first, or it would keep changing the opacity and switch the object
    // off under the new message.
    running_.Stop();
    transform().SetAsLastSibling();
    SetOpacity(0);
    if (textMessage) textMessage->SetText(message);
    gameObject().SetActive(true);
    running_ = StartRoutine(Run(lifeTime), "Toast");
}

float Toast::opacity() const {
    return canvasGroup ? canvasGroup->alpha() : 0;
}

void Toast::SetOpacity(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

engine::Routine Toast::Run(float lifeTime) {
    const engine::Time& time = engine().time();
    for (double t = 0; t < kFadeInSeconds;) {
        t += time.unscaledDeltaTime;
        // The factor 2 fits kFadeInSeconds of 0.5: 0.25 seconds give 0.5 and 0.5 seconds give 1.
        // The two must change together.
        SetOpacity(static_cast<float>(2 * t));
        if (t < kFadeInSeconds) co_await engine::NextFrame{};
    }
    SetOpacity(1);
    co_await engine::WaitForSecondsRealtime(lifeTime);
    for (double left = kFadeOutSeconds; left > 0;) {
        co_await engine::NextFrame{};
        left -= time.unscaledDeltaTime;
        // A long frame can take the remainder below zero, which is drawn as 0; 0.15 of 0.3 seconds
        // left gives 0.5.
        SetOpacity(static_cast<float>(left > 0 ? left / kFadeOutSeconds : 0));
    }
    gameObject().SetActive(false);
}

} // namespace Quorvin
