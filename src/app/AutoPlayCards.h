#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Quorvin {

class PopupCardReward;

// The bot's hand on the cash reward card, through the pointer as a player's: it takes the reward
// (a plain collect, or the video where the card asks for one, watched to its end on the house
// advert) and closes the card when the video cannot be had.
class AutoPlayCards : public engine::Behaviour {
public:
    static constexpr double kLookSeconds = 1.0;
    // Videos asked for one card before the bot gives up and closes it.
    static constexpr int kVideoTries = 2;
    // Seconds a video may keep the card waiting before the bot counts it as not had.
    static constexpr double kVideoPatience = 30.0;

    int cardsTaken = 0;  // collected, through the video or not
    int cardsClosed = 0; // closed without the reward

    void Update() override;

private:
    enum class Tapped { Nothing, Collect, Video, Close };
    void Tap(engine::GameObject& button, Tapped what);

    engine::Ref<PopupCardReward> card_;
    engine::Ref<engine::GameObject> pressed_; // released on the next frame
    Tapped last_ = Tapped::Nothing;
    double shown_ = 0;
    int videoTries_ = 0;
};

} // namespace Quorvin
