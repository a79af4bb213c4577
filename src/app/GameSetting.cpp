/*
 * Keeps the settings in static fields that init fills from the store and the setters write
 * through, so the getters need no store but return defaults until init has run.
 */
#include "app/GameSetting.h"

namespace Quorvin {

void GameSetting::init(engine::PrefStore& prefs, engine::Random& random) {
    soundFx_ = prefs.GetFloat(KEY_SOUND_FX, 1);
    music_ = prefs.GetFloat(KEY_MUSIC, 1);
    vibration_ = prefs.GetInt(KEY_VIBRATION, 1) > 0;
    supportUUID_ = prefs.GetInt(KEY_SUPPORT_UUID, 0);
    // Zero stands for "no id yet", so a stored 0 is replaced too; any other stored id is kept.
    if (supportUUID_ == 0) {
        supportUUID_ = random.Range(1'000'000, 99'999'999 + 1);
        prefs.SetInt(KEY_SUPPORT_UUID, supportUUID_);
    }
}

void GameSetting::setSoundFxVolume(engine::PrefStore& prefs, float value) {
    soundFx_ = value;
    prefs.SetFloat(KEY_SOUND_FX, value);
    prefs.Save();
}

void GameSetting::setMusicVolume(engine::PrefStore& prefs, float value) {
    music_ = value;
    prefs.SetFloat(KEY_MUSIC, value);
    prefs.Save();
}

void GameSetting::setVibration(engine::PrefStore& prefs, bool value) {
    vibration_ = value;
    prefs.SetInt(KEY_VIBRATION, value ? 1 : 0);
    prefs.Save();
}

} // namespace Quorvin
