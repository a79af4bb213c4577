#pragma once

#include "core/presentation/IEffect.h"

namespace Tessal::GameCore {

// An effect of particle bursts (its own and its children's): all of them are thrown at launch,
// and it is over when the last spark and its clip have ended.
class ParticleEffect : public IEffect {
public:
    bool IsComplete() override;
    void Launch() override;
};

} // namespace Tessal::GameCore
