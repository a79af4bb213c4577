#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Tessal::GameCore {

// One switchable part of a screen (a HUD, a menu, a dialog layer). Pages show and hide panels;
// a panel with a canvas group and a fade time fades in unscaled time, and every running fade counts
// as a UI animation so that flows waiting for the UI to settle (level end, the start button) hold.
class UIPanel : public engine::Behaviour {
public:
    // Pages never hide a panel marked to stay.
    bool stay = false;
    // Fade length in unscaled seconds; 0 switches at once.
    double fadeSeconds = 0;

    // Pages name a panel by its object's name (name()).
    // Where the panel stands or is heading.
    bool isVisible() const;
    bool isPlaying() const { return fade_.IsRunning(); }
    // Shows or hides the panel (an inactive object is hidden); asking for the state it is already
    // heading to changes nothing.
    void SetVisible(bool visible);

    // Panel fades running anywhere: the UI-animation counter.
    static int RunningAnimations() { return runningAnimations_; }

private:
    engine::Routine Fade(bool visible);

    bool target_ = true;
    engine::RoutineHandle fade_;
    static inline int runningAnimations_ = 0;
};

} // namespace Tessal::GameCore
