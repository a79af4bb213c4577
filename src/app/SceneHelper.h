#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace Quorvin {

class TransitionCover;

class SceneHelper {
public:
    static constexpr const char* SN_GAME = "Game";
    static constexpr const char* SN_HOME = "Home";
    static constexpr const char* SN_LOBBY = "Lobby";
    static constexpr const char* SN_FREE_SPIN = "FreeSpin";
    static constexpr const char* SN_LOADING = "Loading";

    // Fades the cover in, switches scenes, waits, fades it out; runs on the application root so it
    // survives the scene change. Does nothing (and logs) when there is no root.
    static void performSceneTransition(const std::string& scene, float fadeInDuration, float stayDuration,
                                       float fadeOutDuration, std::function<void()> onSwitch);

    // The routine itself, for whoever owns a cover.
    static engine::Routine TransitionRoutine(engine::Ref<TransitionCover> cover, std::string scene,
                                             float fadeInDuration, float stayDuration, float fadeOutDuration,
                                             std::function<void()> onSwitch);
};

} // namespace Quorvin
