/*
 * Runs the start-up screen, from counting the session to handing its canvas over for the fade.
 * Awake must count first, since Start picks the minimum time from that number; the Loading routine
 * then activates the objects, waits out the rest and calls enterGame. The fade runs on the canvas
 * because this component is being destroyed by then.
 */
#include "app/LoadingScene.h"

#include "app/SceneHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Saturating.h"

#include <algorithm>

namespace Quorvin {

void LoadingScene::Awake() {
    if (rootCanvas) world().DontDestroyOnLoad(*rootCanvas);
    auto& prefs = engine().prefs();
    // A missing count reads as 0, so the first start yields 1, the value Start tests for.
    sessions_ = engine::SaturatingAdd(prefs.GetInt(KEY_SESSIONS, 0), 1);
    prefs.SetInt(KEY_SESSIONS, sessions_);
    prefs.Save();
    // The tracking-transparency registration of a first start exists on iOS only.
}

void LoadingScene::Start() {
    // The tracking prompt is iOS-only; every other platform goes straight to loading.
    started_ = engine().time().time;
    minimum_ = sessions_ == 1 ? kFirstStartSeconds : kLaterStartSeconds;
    StartRoutine(Loading(), "loading");
}

engine::Routine LoadingScene::Loading() {
    co_await engine::WaitForSeconds(kStepSeconds);
    for (auto& object : objectsToLoad) {
        if (object) object->SetActive(true);
        elapsed_ += kStepSeconds;
        co_await engine::WaitForSeconds(kStepSeconds);
    }
    // Ten listed objects bring elapsed_ to 1.0, so a first start waits another 4.0 seconds here.
    if (elapsed_ < minimum_) co_await engine::WaitForSeconds(minimum_ - elapsed_);
    enterGame();
}

float LoadingScene::progress() const {
    if (entered_) return 1;
    // On a later start with 10 objects the total is max(3.0, 1.1) = 3.0, so 1.5 seconds in gives
    // 0.5.
    double total = std::max(minimum_, kStepSeconds * static_cast<double>(objectsToLoad.size() + 1));
    return static_cast<float>(std::clamp((engine().time().time - started_) / total, 0.0, 1.0));
}

void LoadingScene::consentAgreed() {
    engine().prefs().SetInt(KEY_CONSENT, 1);
    engine().prefs().Save();
}

void LoadingScene::consentDenied() {
    engine().prefs().SetInt(KEY_CONSENT, 0);
    engine().prefs().Save();
}

void LoadingScene::enterGame() {
    entered_ = true;
    engine().scenes().LoadSceneAsync(SceneHelper::SN_GAME);
}

void LoadingScene::OnDestroy() {
    // The loading picture stays up while the game scene appears, then fades.
    if (!rootCanvas || rootCanvas->pendingDestroy()) return;
    auto& fader = rootCanvas->AddComponent<FadeOutAndDestroy>();
    fader.duration = kFadeOutSeconds;
    fader.setAlpha = setCanvasAlpha;
}

engine::Routine FadeOutAndDestroy::Run() {
    for (float t = 0; t < duration;) {
        t += static_cast<float>(engine().time().deltaTime);
        // The ratio is capped at 1, so a long last frame ends at opacity 0, not below it.
        if (setAlpha) setAlpha(gameObject(), 1.0f - std::min(1.0f, t / duration));
        co_await engine::NextFrame{};
    }
    world().Destroy(gameObject());
}

} // namespace Quorvin
