#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class World;
} // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
} // namespace engine::ui

namespace Tessal::GameCore {

// The bar shown while a booster is at work, with its cancel button. It comes and goes with its
// clips, which run in unscaled time so that a paused or sped-up game shows them the same.
class BoosterUI : public engine::Behaviour {
public:
    static constexpr const char* kShowClip = "ScoreBonusShow";
    static constexpr const char* kHideClip = "ScoreBonusHide";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Button> cancelButton;

    // A hidden bar under `parent` with its cancel button.
    static BoosterUI& Create(engine::World& world, engine::ui::RectTransform& parent);

    // Shows the bar and plays the show clip.
    void Show();
    // Plays the hide clip and hides the bar at its end (at once without the clip).
    void Hide();
    bool shown() const;
    // Cancels the running booster (a multiple-use one that still waits for its cell).
    void Cancel();

private:
    bool hiding_ = false;
};

} // namespace Tessal::GameCore
