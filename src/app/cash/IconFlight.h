#pragma once

#include "app/cash/CFxIcon.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {
class Behaviour;
class Transform;
} // namespace engine

namespace Quorvin {

// One icon's way from where it appears to the counter it lands on, shared by the cash counters,
// the coin counter and the generic collector.
struct IconFlight {
    engine::Vec3 from;
    engine::Ref<engine::GameObject> to; // its position is read when the icon sets off
    float seconds = 1;
    engine::Ease ease = engine::Ease::InSine;
    float scale = 1;
    // Above 0: a random turn, and the jump layer bounces up to this local height (times a random
    // factor in [0.5, 1]) and back over `bounceSeconds`.
    float bounceHeight = 0;
    float bounceSeconds = 0.5f;
    // Above 0: the picture turns back upright over this many seconds.
    float uprightSeconds = 0;
    float destroyDelay = 0.1f;
};

// Makes the icon under `parent` and flies it; every tween is tied to `owner` as well as to the
// icon, so a counter that goes drops its icons. `onLanded` runs when it arrives.
CFxIcon& FlyIcon(engine::Behaviour& owner, engine::Transform& parent, const FxIconTemplate& look,
                 const IconFlight& flight, std::function<void()> onLanded = {});

} // namespace Quorvin
