#pragma once

#include "core/base/ItemColor.h"
#include "core/boosters/IMultipleUseBooster.h"

#include "engine/Math.h"

#include <string>

namespace Tessal::GameCore {

// Clears one colour: a rocket goes up over the board and bursts, and a strike flies from there to
// every cell of the touched cell's colour. The booster ends only once every strike has landed.
class FireworkBooster : public IMultipleUseBooster {
public:
    engine::Ref<ILiveContent> rocketEffect;
    engine::Ref<ILiveContent> strikeEffect;
    // The rocket's burst lies this far at most from the camera, on each axis.
    static constexpr float kBurstSpread = 2;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    engine::Routine Logic() override;

private:
    // Flies the rocket to its burst point, drawn into burst_.
    engine::Routine Launch();
    // Strikes every target from `from`; ends when all of them are over.
    engine::Routine Strike(std::vector<engine::Ref<Slot>> targets, engine::Vec3 from, ItemColor color);

    engine::Vec3 burst_;
    std::string rocketEffectName_;
    std::string strikeEffectName_;
};

} // namespace Tessal::GameCore
