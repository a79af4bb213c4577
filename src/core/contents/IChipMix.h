#pragma once

#include "core/content/ILiveContent.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>

namespace Tessal::GameCore {

class IChip;
class IContentAnimator;
class IContentSound;

// The short-lived effect that replaces two special chips swapped into each other. The swap rule
// emits it, prepares it with the two chips and activates it; it removes itself when its effect is
// over, and nothing falls meanwhile.
class IChipMix : public ILiveContent {
public:
    engine::Ref<IContentAnimator> animator;
    engine::Ref<IContentSound> sound;
    // Effect prototype shown when the mix starts; optional.
    engine::Ref<ILiveContent> mixEffect;

    void Initialize() override;
    void Configure(const PrototypeData& data) override;
    virtual void OnCreateDestroyingEffect(ILiveContent& /*effect*/) {}
    // `firstChip` is the chip the player dragged.
    virtual void Prepare(IChip& firstChip, IChip& secondChip) = 0;
    // The mix's own effect.
    virtual engine::Routine Destroying() = 0;

    // Starts Process().
    void Activate();
    // Runs Destroying() with gravity held, then kills the mix.
    engine::Routine Process();

private:
    std::string mixEffectName_;
};

} // namespace Tessal::GameCore
