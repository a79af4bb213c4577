#include "engine/audio/AudioClip.h"

#include "engine/Files.h"
#include "engine/audio/AudioDevice.h"

#include "engine/sdl/SdlHandles.h"

namespace engine {

namespace {

// Length of a WAV file without an open output: SDL decodes the header and samples for us.
bool WavLength(const std::string& data, double& seconds, std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1, &wav, &buffer, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(buffer);
    int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (wav.freq <= 0 || frameBytes <= 0) {
        error = "the file describes no playable format";
        return false;
    }
    seconds = static_cast<double>(bytes) / frameBytes / wav.freq;
    return true;
}

// SDL_mixer converts a sound to the output's format in a buffer sized for the worst case of the
// conversion (several times the result) and keeps it: give back what the samples do not use.
void KeepOnlyTheSamples(Mix_Chunk& chunk) {
    if (!chunk.allocated || chunk.alen == 0) return;
    if (void* exact = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(exact);
}

} // namespace

AudioClip::AudioClip(std::string name, double length, NativeSound* chunk, std::shared_ptr<AudioDevice> device)
    : name_(std::move(name)), length_(length), chunk_(chunk), device_(std::move(device)) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(Sdl(chunk_));
}

AudioClip::LoadResult AudioClip::Load(const std::filesystem::path& file, std::string name,
                                      std::shared_ptr<AudioDevice> device) {
    LoadResult result;
    FileRead read = ReadRegularFile(file, Links::Follow);
    if (!read.Ok()) {
        result.error = read.reason;
        return result;
    }
    if (device && device->open()) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size())), 1);
        if (!chunk) {
            result.error = Mix_GetError();
            return result;
        }
        KeepOnlyTheSamples(*chunk);
        double length = static_cast<double>(chunk->alen) / device->bytesPerFrame() / device->frequency();
        result.clip.reset(new AudioClip(std::move(name), length, Handle(chunk), std::move(device)));
        return result;
    }
    double length = 0;
    if (!WavLength(read.bytes, length, result.error)) return result;
    result.clip.reset(new AudioClip(std::move(name), length, nullptr, nullptr));
    return result;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds) {
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), seconds, nullptr, nullptr));
}

} // namespace engine
