#pragma once

#include "engine/NativeHandles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioDevice;

// A decoded sound, shared by every source that plays it. On a closed device only its length is
// known (read from the WAV file), which is all the tracking of a silent mixer needs.
class AudioClip {
public:
    struct LoadResult {
        std::shared_ptr<const AudioClip> clip;
        std::string error;
    };
    static LoadResult Load(const std::filesystem::path& file, std::string name,
                           std::shared_ptr<AudioDevice> device);
    // A clip of a given length with no samples, for code that only needs its timing.
    static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    NativeSound* chunk() const { return chunk_; }

private:
    AudioClip(std::string name, double length, NativeSound* chunk, std::shared_ptr<AudioDevice> device);

    std::string name_;
    double length_ = 0;
    NativeSound* chunk_ = nullptr;        // freed here, before the device it belongs to
    std::shared_ptr<AudioDevice> device_; // keeps the output open while the samples exist
};

} // namespace engine
