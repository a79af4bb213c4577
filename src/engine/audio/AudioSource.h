#pragma once

#include "engine/Behaviour.h"
#include "engine/audio/AudioMixer.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// A sound player on a scene object: one clip of its own (Play, looping or not) and any number of
// one-shots over it, all at the source's volume. Fades run in unscaled time, so music still fades
// while the game is paused by time scale 0. Disabling or destroying the source silences it.
class AudioSource : public Behaviour {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The mixer's clip of that name; an unknown name leaves the source without a clip.
    void SetClip(std::string_view name);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to 0..1; stops a running fade
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the source's clip from its beginning (nothing without a clip).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool paused() const { return paused_; }
    // The source's clip or a one-shot is sounding (not paused).
    bool isPlaying() const;
    // Seconds into the source's clip.
    double time() const;

    // Plays `clip` once over whatever plays, at volume × volumeScale; no clip, no sound.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);

    // Moves the volume to `target` over `seconds` of unscaled time, then calls `done`. A new fade
    // or SetVolume replaces a running one (its `done` is not called).
    void FadeTo(float target, double seconds, std::function<void()> done = {});
    bool fading() const { return fade_.active; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    struct Fade {
        bool active = false;
        float from = 0, to = 0;
        double elapsed = 0, duration = 0;
        std::function<void()> done;
    };
    AudioMixer& Mixer();
    void ApplyVolume();

    AudioMixer* mixer_ = nullptr; // the engine's; it outlives every object
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    Fade fade_;
};

} // namespace engine
