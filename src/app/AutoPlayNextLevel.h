#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Tessal::GameCore {
class SwapAutoPlayer;
}

namespace Quorvin {

class PopupGoNextLevel;

// The bot's other hand: when the next-level popup has been up a moment, it taps the popup's
// confirm button through the pointer, as a player would, and tells the bot a level was finished.
class AutoPlayNextLevel : public engine::Behaviour {
public:
    // How long the bot looks at the finished god before tapping.
    static constexpr double kLookSeconds = 1.0;
    // Frames a tap may take to reach the popup.
    static constexpr int kAnswerFrames = 10;

    engine::Ref<Tessal::GameCore::SwapAutoPlayer> player;

    void Update() override;

private:
    enum class Step { Watch, Press, Release, Wait };
    engine::Ref<PopupGoNextLevel> popup_;
    Step step_ = Step::Watch;
    double shown_ = 0;
    int waited_ = 0;
};

} // namespace Quorvin
