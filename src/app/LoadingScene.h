#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <functional>
#include <vector>

namespace Quorvin {

// The first screen: counts the start, activates its listed objects one every 0.1 s, keeps the
// picture up for a minimum time (5 s on the first start, 3 s later) and loads the game scene. Its
// canvas outlives the scene and fades out over the game scene's first moments.
class LoadingScene : public engine::Behaviour {
public:
    static constexpr const char* KEY_SESSIONS = "sessions";
    static constexpr const char* KEY_CONSENT = "consent_agreed";
    static constexpr double kFirstStartSeconds = 5.0;
    static constexpr double kLaterStartSeconds = 3.0;
    static constexpr double kStepSeconds = 0.1;
    static constexpr float kFadeOutSeconds = 0.3f;

    engine::Ref<engine::GameObject> rootCanvas;
    std::vector<engine::Ref<engine::GameObject>> objectsToLoad;
    // Sets the loading canvas' opacity; the screen wires it to its canvas group.
    std::function<void(engine::GameObject&, float)> setCanvasAlpha;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void consentAgreed();
    void consentDenied();
    void enterGame();
    void onClickButtonAgreePrivacy() {}

    int sessions() const { return sessions_; }
    // 0 to 1: how far the loading has come, for the progress bar.
    float progress() const;
    bool entered() const { return entered_; }

private:
    engine::Routine Loading();

    int sessions_ = 0;
    double elapsed_ = 0;
    double minimum_ = kLaterStartSeconds;
    double started_ = 0;
    bool entered_ = false;
};

// Fades an object's canvas out, then destroys the object.
class FadeOutAndDestroy : public engine::Behaviour {
public:
    float duration = 0.3f;
    std::function<void(engine::GameObject&, float)> setAlpha;
    void Start() override { StartRoutine(Run(), "fade out"); }

private:
    engine::Routine Run();
};

} // namespace Quorvin
