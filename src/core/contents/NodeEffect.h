#pragma once

#include "core/contents/StrikeEffect.h"

namespace Tessal::GameCore {

// A strike with a trail that flies a curve: it leaves sideways and bends onto its target. The
// ranges are editor data ("min max"); each flight draws its own values from them.
class NodeEffect : public StrikeEffect {
public:
    struct Range {
        float min = 0;
        float max = 0;
    };
    Range speedRange{8, 12};
    // How far the curve's bend lies from the straight line, in world units.
    Range offsetDistace{0.5f, 1.5f};
    // The bend's direction from the line's normal, in degrees.
    Range offsetAngle{-60, 60};

    void Configure(const PrototypeData& data) override;

protected:
    void OnLaunch() override;
    engine::Vec3 GetNewPosition(engine::Vec3 current, float deltaTime) override;

private:
    engine::Vec3 bend_;
    float t_ = 0;
};

} // namespace Tessal::GameCore
