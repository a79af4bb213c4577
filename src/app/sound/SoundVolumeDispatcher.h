#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"

namespace Quorvin {

// Keeps the audio source of its own object at the effect volume of the settings: when enabled and
// whenever the settings change it.
class SoundVolumeDispatcher
    : public engine::Behaviour,
      public Tessal::GameCore::EventListener<Tessal::GameCore::UpdateSoundFxVolumeEvent> {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::UpdateSoundFxVolumeEvent e) override;

private:
    void Apply();
};

// The level screen's music: the sound manager's bgm, looping, faded in over a second.
class BgmMeta : public engine::Behaviour {
public:
    static constexpr float kFadeInSeconds = 1.0f;
    void Start() override;
};

} // namespace Quorvin
