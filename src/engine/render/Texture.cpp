#include "engine/render/Texture.h"

#include "engine/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

Texture::~Texture() {
    if (native_) SDL_DestroyTexture(Sdl(native_));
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
