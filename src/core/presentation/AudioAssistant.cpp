/*
 * Plays sounds and music through two audio sources on one object. A sound request reaches the
 * running assistant, is dropped if its name is already in the shared buffer, and otherwise plays
 * one of its clips; a routine empties that buffer on a timer. A new music request or a mute change
 * ends in the cross-fade routine, whose handle is kept so that a new fade replaces the running
 * one. Volumes are read from the preference store whenever they are needed, so no second copy can
 * drift from it.
 */
#include "core/presentation/AudioAssistant.h"

#include "core/base/Project.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace Tessal::GameCore {

namespace {

// A stored or given volume outside 0..1 (or not a number) is taken at the nearest sound value.
float ClampVolume(float volume) {
    // The NaN test has to come first: comparisons with NaN are false, so clamp would hand it back
    // unchanged.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// "Chips" and "Landing" give "Chips/Landing"; with an empty path the name stands alone, without a
// leading slash.
std::string FullName(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

} // namespace

void AudioAssistant::Awake() {
    std::vector<engine::AudioSource*> sources = gameObject().GetComponents<engine::AudioSource>();
    while (sources.size() < 2)
        sources.push_back(&gameObject().AddComponent<engine::AudioSource>());
    music = sources[0]->Self<engine::AudioSource>();
    sfx = sources[1]->Self<engine::AudioSource>();
    music->SetLoop(true);

    if (tracks.empty() && sounds.empty() && !libraryFile.empty()) {
        if (auto text = engine().resources().LoadText(libraryFile))
            LoadLibrary(*text, libraryFile);
        else
            engine::Log::Warning("audio: there is no sound library {}; the game stays silent", libraryFile);
    }
    // Lookups compare full names only, so entries set in the editor need theirs before the first
    // request. Library entries just get the same value again.
    ComputeFullNames();

    // Written back so that the keys exist from the first run on.
    engine::PrefStore& prefs = engine().prefs();
    prefs.SetFloat(kMusicVolumeKey, musicVolume());
    prefs.SetFloat(kSfxVolumeKey, sfxVolume());
    mute = prefs.GetInt(kMuteKey, 0) == 1;
    ApplyVolumes();
}

void AudioAssistant::OnEnable() {
    // Routines stop while the object is inactive; a buffer left full would hold its names back.
    mixBuffer.clear();
    // The old routine is stopped before a new one starts, so enabling again never leaves two
    // timers emptying one buffer.
    mixBufferClearing_.Stop();
    mixBufferClearing_ = StartRoutine(ClearMixBuffer(), "MixBuffer");
}

void AudioAssistant::ComputeFullNames() {
    for (MusicTrack& t : tracks)
        t.fullName = FullName(t.path, t.name);
    for (Sound& s : sounds)
        s.fullName = FullName(s.path, s.name);
}

engine::Routine AudioAssistant::ClearMixBuffer() {
    double elapsed = 0;
    while (true) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the buffer emptying while the game is paused. At 0.016 s a frame it
        // empties on every second frame: 0.016 falls short of 0.02, 0.032 passes it.
        elapsed += engine().time().unscaledDeltaTime;
        if (elapsed >= mixBufferClearDelay) {
            mixBuffer.clear();
            elapsed = 0;
        }
    }
}

void AudioAssistant::Shot(std::string_view name) {
    if (AudioAssistant* assistant = main()) assistant->PlayShot(name);
}

void AudioAssistant::PlayShot(std::string_view name) {
    const Sound* sound = GetSoundByName(name);
    // Checked before the name is recorded, so a sound that cannot play takes no place in the
    // buffer.
    if (!sound || sound->clips.empty() || !sfx) return;
    if (std::find(mixBuffer.begin(), mixBuffer.end(), sound->fullName) != mixBuffer.end()) return;
    mixBuffer.push_back(sound->fullName);
    const int pick = engine().random().Range(0, static_cast<int>(sound->clips.size()));
    sfx->PlayOneShot(sound->clips[static_cast<size_t>(pick)], 1.0f);
}

// Unlike tracks, the first sound of a repeated full name wins.
const AudioAssistant::Sound* AudioAssistant::GetSoundByName(std::string_view name) const {
    for (const Sound& s : sounds)
        if (s.fullName == name) return &s;
    return nullptr;
}

const AudioAssistant::MusicTrack* AudioAssistant::GetTrackByName(std::string_view fullName) const {
    // The last of a repeated name wins, so a later library can replace a track.
    for (auto t = tracks.rbegin(); t != tracks.rend(); ++t)
        if (t->fullName == fullName) return &*t;
    return nullptr;
}

float AudioAssistant::musicVolume() const {
    return ClampVolume(engine().prefs().GetFloat(kMusicVolumeKey, kDefaultMusicVolume));
}

float AudioAssistant::sfxVolume() const {
    return ClampVolume(engine().prefs().GetFloat(kSfxVolumeKey, kDefaultSfxVolume));
}

float AudioAssistant::MusicTarget() const {
    const Project* project = Project::main();
    // The player's volume is a share of the project's ceiling: a setting of 0.5 under a ceiling of
    // 0.4 plays at 0.2.
    return musicVolume() * (project ? project->music_volume_max : kMusicVolumeMaxWithoutProject);
}

void AudioAssistant::ApplyVolumes() {
    if (sfx) sfx->SetVolume(sfxVolume());
    if (music) music->SetVolume(MusicTarget());
}

void AudioAssistant::ChangeMusicVolume(float volume) {
    engine().prefs().SetFloat(kMusicVolumeKey, ClampVolume(volume));
    if (music) music->SetVolume(MusicTarget());
}

void AudioAssistant::ChangeSFXVolume(float volume) {
    engine().prefs().SetFloat(kSfxVolumeKey, ClampVolume(volume));
    if (sfx) sfx->SetVolume(sfxVolume());
}

void AudioAssistant::PlayMusic(std::string_view name) {
    if (name == currentTrack) return;
    // Recorded even while muted, so that MuteButton can start the track asked for last once the
    // mute ends.
    if (!name.empty()) currentTrack = std::string(name);
    const MusicTrack* track = GetTrackByName(name);
    StartCrossFade(track ? track->track : nullptr);
}

void AudioAssistant::MuteButton() {
    // The flag flips before the fade starts because CrossFade reads it to decide whether the
    // source may play again.
    mute = !mute;
    engine::PrefStore& prefs = engine().prefs();
    prefs.SetInt(kMuteKey, mute ? 1 : 0);
    prefs.Save();
    if (mute) {
        StartCrossFade(nullptr);
        return;
    }
    const MusicTrack* track = GetTrackByName(currentTrack);
    StartCrossFade(track ? track->track : nullptr);
}

void AudioAssistant::StartCrossFade(std::shared_ptr<const engine::AudioClip> clip) {
    // Two fades at once would fight over the volume; the newer request wins.
    crossFade_.Stop();
    crossFade_ = StartRoutine(CrossFade(std::move(clip)), "CrossFade");
}

engine::Routine AudioAssistant::CrossFade(std::shared_ptr<const engine::AudioClip> clip) {
    engine::Ref<AudioAssistant> self = Self<AudioAssistant>();
    engine::Ref<engine::AudioSource> source = music;
    if (!source) co_return;
    engine::Time& time = engine().time();

    // Both ramps run over their whole length from the volume they start at, so the music never
    // jumps: an interrupted fade goes on from where it stood.
    if (source->clip()) {
        // From a volume of 0.2 with frames of 0.04 s the steps are 0.2, 0.12 and 0.04, after which
        // the time is used up.
        const float from = source->volume();
        for (double t = kFadeOutSeconds; t > 0; t -= time.unscaledDeltaTime) {
            source->SetVolume(from * static_cast<float>(t / kFadeOutSeconds));
            co_await engine::NextFrame{};
            // The assistant or its source may have been destroyed during the wait, so both are
            // tested before either is touched again.
            if (!self || !source) co_return;
        }
    }

    // Must be worked out before SetClip, after which the two clips would match anyway. A track
    // that is already playing keeps its position and only its volume ramps again.
    const bool continuing = source->clip() == clip && source->isPlaying();
    source->SetClip(clip);
    // A track chosen during a mute is set on the source but not started.
    if (!clip || mute) {
        source->Stop();
        co_return;
    }
    if (!continuing) {
        source->SetVolume(0);
        source->Play();
    }
    for (double t = 0; t < kFadeInSeconds; t += time.unscaledDeltaTime) {
        // The target is read anew on each frame, so a volume setting changed during the fade is
        // followed.
        source->SetVolume(MusicTarget() * static_cast<float>(t / kFadeInSeconds));
        co_await engine::NextFrame{};
        if (!self || !source) co_return;
    }
    source->SetVolume(MusicTarget());
}

} // namespace Tessal::GameCore
