#include "engine/render/Texture.h"

#include "engine/Log.h"

#include <SDL.h>

namespace engine {

void Texture::Free::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface) return nullptr;
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, surface);
    if (!made) {
        Log::Error("render: cannot make a {}x{} texture: {}", surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    // Art is rasterised near its drawn size, so the remaining scaling is small and linear is enough.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    auto texture = std::make_unique<Texture>();
    texture->texture_.reset(made);
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    return texture;
}

} // namespace engine
