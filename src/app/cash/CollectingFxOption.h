#pragma once

#include "engine/tween/Ease.h"

#include <functional>

namespace Quorvin {

class CFxIcon;

// How a collection effect flies its icons. A new option flies one icon straight; the coin
// counter's default flies thirty with a bounce and the coin sounds.
struct CollectingFxOption {
    float itemScale = 1;
    int spawnCount = 1;
    float spawnInterval = 0.05f;
    float duration = 1;
    // Factor on the counter's bounce height; 0 flies the icons with no bounce and no random turn.
    float radiusMultiply = 0;
    float destroyDelay = 0.1f;
    engine::Ease movementEase = engine::Ease::InSine; // the generic collector's only
    std::function<void()> playSoundCallback;
    std::function<void(CFxIcon&)> onItemSpawnedCallback; // the generic collector's only
};

} // namespace Quorvin
