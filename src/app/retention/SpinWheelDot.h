#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace Quorvin {

// The ring of lamps round the lucky wheel, for show only: the first lamp is copied round the
// wheel and the ring runs its light show over and over (all blinking, a running arc, alternate
// lamps swapping, two lights chasing each other, a filling sweep).
class SpinWheelDot : public engine::Behaviour {
public:
    enum class Show { Blink, Arc, Alternate, Chase, Sweep };
    static constexpr double kShowSeconds = 2;

    int count = 16;
    float radius = 400; // design pixels from the wheel's centre
    engine::Color litColor{1, 0.93f, 0.55f};
    engine::Color darkColor{0.42f, 0.3f, 0.5f};
    std::vector<engine::Ref<engine::ui::Image>> lamps;

    // Copies the first lamp (this object's image) round the wheel.
    void Build();
    // Whether lamp `j` of `n` is lit `t` seconds into `show`; the sweep also needs how far the
    // clock's second has gone (0..1).
    static bool Lit(Show show, double t, int j, int n, double secondFraction = 0);
    bool LitNow(int j) const;
    Show show() const { return show_; }

    void Start() override;
    void OnEnable() override;

private:
    engine::Routine LightShow();
    void Paint();

    Show show_ = Show::Blink;
    double showTime_ = 0;
    double secondFraction_ = 0;
    bool started_ = false;
};

} // namespace Quorvin
