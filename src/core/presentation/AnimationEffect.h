#pragma once

#include "core/presentation/IEffect.h"

namespace Tessal::GameCore {

// An effect that is one clip of its animator: over when the clip has played.
class AnimationEffect : public IEffect {
public:
    bool IsComplete() override;
    void Launch() override;
};

} // namespace Tessal::GameCore
