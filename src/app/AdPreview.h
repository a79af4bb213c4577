#pragma once

#include "engine/Behaviour.h"
#include "platform/AdFormat.h"

namespace Quorvin {

// --show-ad: opens one advert through the ad manager, as the game's screens do, once the level
// screen is up and the advert has loaded; for looking at adverts (and taking their pictures).
class AdPreview : public engine::Behaviour {
public:
    static constexpr double kSecondsAfterTheLevel = 1.0;

    AdFormat format = AdFormat::Rewarded;

    void Start() override;

private:
    engine::Routine Open();
    bool Ready();
};

} // namespace Quorvin
