#pragma once

#include "core/base/ItemColor.h"
#include "core/content/ILiveContent.h"
#include "core/content/IPlayableEffect.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>

namespace Tessal::GameCore {

class ContentAnimator;
class ContentSound;

// A short-lived live content shown once (a burst where a chip was, a flash): placed, tinted, played,
// and killed when it is over.
class IEffect : public ILiveContent, public IPlayableEffect {
public:
    bool killAfterLifetime = true;
    engine::Ref<ContentSound> sound;
    engine::Ref<ContentAnimator> animator;
    bool isStarted = false;
    // The logical clip and sound started with the effect.
    std::string launchClip = "OnAwake";

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    virtual bool IsComplete() = 0;
    virtual void Launch() = 0;

    // Starts the effect, once; a second call does nothing.
    void Play() override;
    // Tints every colour-aware picture of the effect.
    void Repaint(ItemColor color);
    // Kills the effect as soon as it is complete.
    engine::Routine KillTimer();

protected:
    // Plays `launchClip` on the effect's animator and sound.
    void PlayLaunchClip();
};

} // namespace Tessal::GameCore
