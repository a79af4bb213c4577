/*
 * Opens the process's audio output through SDL_mixer and closes it when the last shared owner lets
 * go. Construction tries the current driver, then the dummy one, and leaves the object closed if
 * both fail. The destructor undoes just the steps that succeeded, tracked by two flags.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

std::shared_ptr<AudioDevice> AudioDevice::Acquire() {
    // The one process-wide output, alive while any mixer holds it.
    static std::weak_ptr<AudioDevice> shared;
    if (auto existing = shared.lock()) return existing;
    std::shared_ptr<AudioDevice> made(new AudioDevice());
    shared = made;
    return made;
}

AudioDevice::AudioDevice() {
    if (OpenWithCurrentDriver()) return;
    Log::Warning("audio: no sound output ({}); trying the dummy driver", SDL_GetError());
    // Override priority beats a driver chosen through the environment. The failed attempt has shut
    // the audio subsystem down, so the next one initialises it again and picks up this hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (OpenWithCurrentDriver()) return;
    Log::Warning("audio: sounds are tracked but silent ({})", SDL_GetError());
}

bool AudioDevice::OpenWithCurrentDriver() {
    if (!sdlAudio_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        sdlAudio_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // The output may differ from what was requested; clip lengths are computed from these actual
    // values.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    Log::Debug("audio: {} at {} Hz, {} channels", driver_, frequency_, channels_);
    return true;
}

AudioDevice::~AudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::bytesPerFrame() const {
    return SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
}

} // namespace engine
