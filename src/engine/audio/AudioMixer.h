#pragma once

#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

using VoiceId = uint64_t;

// What one voice is doing, as tests and the debug overlay read it.
struct PlayingSound {
    std::string clip;
    float volume = 1;        // the voice's own volume
    float audibleVolume = 1; // after the master volume and the mute
    bool loop = false;
    double time = 0; // seconds into the current cycle
};

// The engine's sounds: the clips of resources/Audio/ by name, and the voices playing them. Every
// voice is tracked in unscaled game time, so "what is playing" reads the same with a sound card,
// with the dummy driver, and with no output at all. One per engine (engine.Service<AudioMixer>()).
class AudioMixer {
public:
    explicit AudioMixer(Engine& engine);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // True when sounds reach an output (a sound card or the dummy driver).
    bool audible() const;
    const AudioDevice& device() const { return *device_; }

    // The clip "Audio/<name>.wav" (or .ogg) of the resources, loaded once; none for an unknown
    // name, which is logged once.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    // Starts a voice; 0 (and nothing plays) for no clip.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetPaused(VoiceId id, bool paused);
    bool IsPlaying(VoiceId id) const; // started, not ended, not paused
    bool Exists(VoiceId id) const;    // started and not ended (paused counts)
    double Time(VoiceId id) const;

    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    // The output's overall volume (0 while an ad plays, for one).
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }

    std::vector<PlayingSound> Playing() const;
    bool IsPlaying(std::string_view clipName) const;
    size_t VoiceCount() const { return voices_.size(); }

    // Advances every voice by one frame; the engine calls it once per frame.
    void Tick(double unscaledDelta, int64_t frame, bool enginePaused);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double time = 0;
        int64_t startFrame = 0;
        int channel = -1;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    float Audible(const Voice& v) const;
    void ApplyVolume(const Voice& v) const;
    void Silence(VoiceId id, Voice& v);

    Engine& engine_;
    std::shared_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<VoiceId, Voice> voices_;
    std::array<VoiceId, AudioDevice::kChannels> channelOwner_{};
    VoiceId nextId_ = 0;
    float master_ = 1;
    bool muted_ = false;
    bool outputPaused_ = false;
    Life life_ = std::make_shared<LifeToken>();
};

} // namespace engine
