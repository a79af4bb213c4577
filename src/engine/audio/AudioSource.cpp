/*
 * Plays one main clip and a list of one-shots through the engine's mixer, storing voice ids rather
 * than sounds. The source's volume is the single value that SetVolume and fades change, and
 * ApplyVolume pushes it to all its voices. Update drives a running fade frame by frame. The mixer
 * is looked up on first use; until then there are no voices, and the calls that would act on them
 * return early.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer& AudioSource::Mixer() {
    if (!mixer_) mixer_ = &engine().Service<AudioMixer>();
    return *mixer_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
}

void AudioSource::SetClip(std::string_view name) {
    clip_ = Mixer().Clip(name);
}

void AudioSource::SetVolume(float volume) {
    fade_ = {};
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::Play() {
    AudioMixer& mixer = Mixer();
    // The old voice stops even when there is no clip to replace it. Stopping id 0 or an ended
    // voice does nothing.
    mixer.Stop(main_);
    main_ = 0;
    if (!clip_) return;
    paused_ = false;
    main_ = mixer.Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
    if (!mixer_) return;
    mixer_->Stop(main_);
    main_ = 0;
    for (auto& shot : oneShots_)
        mixer_->Stop(shot.voice);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_ || !mixer_) return;
    paused_ = true;
    mixer_->SetPaused(main_, true);
    for (auto& shot : oneShots_)
        mixer_->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_ || !mixer_) return;
    paused_ = false;
    mixer_->SetPaused(main_, false);
    for (auto& shot : oneShots_)
        mixer_->SetPaused(shot.voice, false);
}

bool AudioSource::isPlaying() const {
    if (!mixer_ || paused_) return false;
    if (mixer_->IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return mixer_->IsPlaying(s.voice); });
}

double AudioSource::time() const {
    return mixer_ ? mixer_->Time(main_) : 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    AudioMixer& mixer = Mixer();
    // One-shots end inside the mixer without notice, so their stale entries are cleared whenever a
    // new one starts.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.Exists(s.voice); });
    // The scale has no upper limit here; the mixer clamps the product. With scale 3, volume 0.5
    // plays at 1, and lowering the volume to 0.2 later gives 0.6.
    float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    VoiceId voice = mixer.Play(std::move(clip), volume_ * scale, false);
    if (paused_) mixer.SetPaused(voice, true);
    oneShots_.push_back({voice, scale});
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    PlayOneShot(Mixer().Clip(clipName), volumeScale);
}

void AudioSource::FadeTo(float target, double seconds, std::function<void()> done) {
    fade_ = {};
    target = std::isnan(target) ? 0.0f : std::clamp(target, 0.0f, 1.0f);
    // Written as a negation so that NaN, like zero or a negative duration, finishes at once.
    if (!(seconds > 0)) {
        volume_ = target;
        ApplyVolume();
        if (done) done();
        return;
    }
    fade_ = Fade{true, volume_, target, 0, seconds, std::move(done)};
}

void AudioSource::Update() {
    if (!fade_.active) return;
    fade_.elapsed += engine().time().unscaledDeltaTime;
    // Fixed steps add up to a hair under the duration; that hair is not worth another frame.
    const bool over = fade_.elapsed >= fade_.duration - 1e-9;
    double t = std::min(1.0, fade_.elapsed / fade_.duration);
    // Fading from 1 to 0 over 2 seconds, 0.5 seconds in: t is 0.25 and the volume 0.75.
    volume_ = fade_.from + (fade_.to - fade_.from) * static_cast<float>(t);
    if (over) {
        volume_ = fade_.to;
        // The callback is moved out and the fade cleared before the call, so `done` may start
        // another fade or set the volume without having it overwritten here.
        auto done = std::move(fade_.done);
        fade_ = {};
        ApplyVolume();
        if (done) done();
        return;
    }
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (!mixer_) return;
    mixer_->SetVolume(main_, volume_);
    for (auto& shot : oneShots_)
        mixer_->SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::OnDisable() {
    // Drops the fade without calling its `done`; the volume stays where the fade had brought it.
    fade_ = {};
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
