/*
 * Both behaviours pull what they need: the volume event only triggers a fresh read of GameSetting,
 * and BgmMeta passes its clip to the shared sound manager.
 */
#include "app/sound/SoundVolumeDispatcher.h"

#include "app/GameSetting.h"
#include "app/sound/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

void SoundVolumeDispatcher::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::UpdateSoundFxVolumeEvent>(this);
    // A volume change sent while this was disabled went unheard, so enabling reads the setting
    // again.
    Apply();
}

void SoundVolumeDispatcher::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::UpdateSoundFxVolumeEvent>(this);
}

void SoundVolumeDispatcher::OnEvent(GameCore::UpdateSoundFxVolumeEvent) {
    Apply();
}

void SoundVolumeDispatcher::Apply() {
    if (auto* source = gameObject().GetComponent<engine::AudioSource>())
        source->SetVolume(GameSetting::soundFx());
}

void BgmMeta::Start() {
    SoundManager* sound = SoundManager::instance();
    // Without a manager the level simply starts without music.
    if (!sound) return;
    sound->playMusic(sound->bgm, true);
    sound->fadeInMusic(kFadeInSeconds);
}

} // namespace Quorvin
