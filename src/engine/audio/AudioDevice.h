#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The process's sound output. SDL_mixer has one output per process, so every mixer shares this
// one and the last to let go closes it. Opening never fails the game: when no sound card answers
// the dummy driver is taken, and when even that fails the device stays closed and sounds are only
// tracked, never heard.
class AudioDevice {
public:
    static std::shared_ptr<AudioDevice> Acquire();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return open_; }
    // The SDL driver in use ("pulseaudio", "dummy"...), empty while closed.
    const std::string& driver() const { return driver_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    uint16_t format() const { return format_; }
    int bytesPerFrame() const;

    static constexpr int kChannels = 32;

private:
    AudioDevice();
    bool OpenWithCurrentDriver();

    bool sdlAudio_ = false;
    bool open_ = false;
    std::string driver_;
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
};

} // namespace engine
