#pragma once

#include "core/base/Assistant.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// Plays the game's sounds and its music: short sounds by name with one play per name in each
// short window however many contents ask, and music tracks that cross-fade in unscaled time.
class AudioAssistant : public Assistant<AudioAssistant> {
public:
    struct MusicTrack {
        std::string name;
        std::string path;
        std::string fullName;
        std::shared_ptr<const engine::AudioClip> track;
        int id = 0;
    };
    struct Sound {
        std::string name;
        std::string path;
        std::string fullName;
        std::vector<std::shared_ptr<const engine::AudioClip>> clips; // one is picked at random
        int id = 0;
    };

    static constexpr std::string_view kMusicVolumeKey = "Music Volume";
    static constexpr std::string_view kSfxVolumeKey = "SFX Volume";
    static constexpr std::string_view kMuteKey = "Mute";
    static constexpr float kDefaultMusicVolume = 0.5f;
    static constexpr float kDefaultSfxVolume = 1.0f;
    // One name sounds at most once per this many seconds.
    static constexpr double mixBufferClearDelay = 0.02;
    // The project's music ceiling when no project is in the scene (its default).
    static constexpr float kMusicVolumeMaxWithoutProject = 0.4f;
    static constexpr double kFadeOutSeconds = 0.1;
    static constexpr double kFadeInSeconds = 0.3;
    static constexpr std::string_view kLibraryFile = "AudioLibrary.xml";

    // The object's first and second audio sources (made when it has none).
    engine::Ref<engine::AudioSource> music;
    engine::Ref<engine::AudioSource> sfx;
    // Editor values; when both are empty on waking, the resource library is read.
    std::vector<MusicTrack> tracks;
    std::vector<Sound> sounds;
    std::string libraryFile{kLibraryFile};
    bool mute = false;
    bool quiet_mode = false; // stored, read by nothing yet
    std::string currentTrack;
    // Names played in the current window.
    std::vector<std::string> mixBuffer;

    void Awake() override;
    void OnEnable() override;

    // Plays the named sound once on the running assistant; nothing for an unknown name.
    static void Shot(std::string_view name);
    // Cross-fades to the last track of that full name (to silence when there is none); the current
    // track asked again changes nothing.
    void PlayMusic(std::string_view name);
    engine::Routine CrossFade(std::shared_ptr<const engine::AudioClip> clip);
    void ChangeMusicVolume(float volume);
    void ChangeSFXVolume(float volume);
    float musicVolume() const;
    float sfxVolume() const;
    void MuteButton();
    const Sound* GetSoundByName(std::string_view name) const;
    const MusicTrack* GetTrackByName(std::string_view fullName) const;

    // Adds the tracks and sounds of an audio library document, their clips from the mixer:
    //   <AudioLibrary>
    //     <Track name="Pond" path="Music" clip="music_pond" id="1"/>
    //     <Sound name="Landing" path="Chips" id="2"><Clip name="landing"/>...</Sound>
    // A broken document is logged with `source` and adds nothing.
    void LoadLibrary(std::string_view xml, std::string_view source);

private:
    void PlayShot(std::string_view name);
    void ComputeFullNames();
    void ApplyVolumes();
    float MusicTarget() const;
    void StartCrossFade(std::shared_ptr<const engine::AudioClip> clip);
    engine::Routine ClearMixBuffer();

    engine::RoutineHandle crossFade_;
    engine::RoutineHandle mixBufferClearing_;
};

} // namespace Tessal::GameCore
