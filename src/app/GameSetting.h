#pragma once

#include "engine/Random.h"
#include "engine/prefs/PrefStore.h"

namespace Quorvin {

// Device-wide settings: sound, music, vibration and the support id, kept in the plain store.
class GameSetting {
public:
    static constexpr const char* KEY_SOUND_FX = "sound_fx";
    static constexpr const char* KEY_MUSIC = "music";
    static constexpr const char* KEY_VIBRATION = "vibration";
    static constexpr const char* KEY_SUPPORT_UUID = "support_uuid";

    // Reads the four keys; draws and stores a support id the first time (without saving).
    static void init(engine::PrefStore& prefs, engine::Random& random);

    static float soundFx() { return soundFx_; }
    static float music() { return music_; }
    static bool isVibrationEnabled() { return vibration_; }
    static int supportUUID() { return supportUUID_; }

    // Each sets the value, writes its key and saves the store.
    static void setSoundFxVolume(engine::PrefStore& prefs, float value);
    static void setMusicVolume(engine::PrefStore& prefs, float value);
    static void setVibration(engine::PrefStore& prefs, bool value);

private:
    static inline float soundFx_ = 1;
    static inline float music_ = 1;
    static inline bool vibration_ = true;
    static inline int supportUUID_ = 0;
};

} // namespace Quorvin
