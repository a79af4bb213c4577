/*
 * Changes scenes behind a cover. performSceneTransition finds the application root and starts
 * TransitionRoutine on it; the routine raises the cover's alpha to 1, runs the callback, loads the
 * scene, waits and lowers the alpha again. The cover can be destroyed during any wait, so the
 * routine checks it after each one and ends if it is gone.
 */
#include "app/SceneHelper.h"

#include "app/InitScript.h"
#include "app/TransitionCover.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Quorvin {

void SceneHelper::performSceneTransition(const std::string& scene, float fadeInDuration, float stayDuration,
                                         float fadeOutDuration, std::function<void()> onSwitch) {
    InitScript* root = InitScript::instance();
    if (!root) {
        engine::Log::Error("scene transition to {} asked with no application root", scene);
        return;
    }
    root->StartRoutine(TransitionRoutine(root->transitionCover(), scene, fadeInDuration, stayDuration,
                                         fadeOutDuration, std::move(onSwitch)),
                       "scene transition");
}

// The arguments are taken by value because the routine runs on over many frames, after the
// caller's own strings may have gone.
engine::Routine SceneHelper::TransitionRoutine(engine::Ref<TransitionCover> cover, std::string scene,
                                               float fadeInDuration, float stayDuration,
                                               float fadeOutDuration, std::function<void()> onSwitch) {
    // With no cover the routine ends here, before the callback and the scene load.
    if (!cover) co_return;
    engine::Engine& engine = cover->engine();
    cover->SetAlpha(0);
    cover->BringToFront();
    cover->Show();
    for (double timer = 0; timer < fadeInDuration;) {
        timer += engine.time().deltaTime;
        // The last step may pass 1, and SetAlpha clamps it: 0.5 s with frames of 0.2 s gives 0.4,
        // 0.8 and 1.2, shown as 1.
        cover->SetAlpha(static_cast<float>(timer / fadeInDuration));
        co_await engine::NextFrame{};
        if (!cover) co_return;
    }
    // A fade-in of zero skips the loop, so full cover has to be set here before the switch.
    cover->SetAlpha(1);
    if (onSwitch) onSwitch();
    engine.scenes().LoadScene(scene);
    co_await engine::WaitForSeconds(stayDuration);
    if (!cover) co_return;
    for (double timer = fadeOutDuration; timer > 0;) {
        timer -= engine.time().deltaTime;
        cover->SetAlpha(fadeOutDuration > 0 ? static_cast<float>(timer / fadeOutDuration) : 0.0f);
        co_await engine::NextFrame{};
        if (!cover) co_return;
    }
    cover->Hide();
}

} // namespace Quorvin
