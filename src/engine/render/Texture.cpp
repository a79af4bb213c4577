#include "engine/render/Texture.h"

#include "engine/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

Texture::~Texture() {
    if (native_) SDL_DestroyTexture(Sdl(native_));
}

std::unique_ptr<Texture> Texture::FromPixels(NativeRenderer* renderer, const Pixels& pixels) {
    if (!renderer || pixels.empty()) return nullptr;
    // The frame's own format, so that copies need no conversion.
    SDL_Texture* made = SDL_CreateTexture(Sdl(renderer), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          pixels.width, pixels.height);
    if (!made || SDL_UpdateTexture(made, nullptr, pixels.argb.data(), pixels.width * 4) != 0) {
        Log::Error("render: cannot make a {}x{} texture: {}", pixels.width, pixels.height, SDL_GetError());
        if (made) SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    // Only turned and skewed drawings still resample, and for those linear is enough.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return std::make_unique<Texture>(Handle(made), pixels.width, pixels.height, IsOpaque(pixels));
}

std::unique_ptr<Texture> TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, surface);
    if (!made) {
        Log::Error("render: cannot make a {}x{} texture: {}", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    // Art is rasterised near its drawn size, so the remaining scaling is small and linear is enough.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return std::make_unique<Texture>(Handle(made), surface->w, surface->h);
}

} // namespace engine
