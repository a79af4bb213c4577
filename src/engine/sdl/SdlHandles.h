#pragma once

// What the engine's opaque handles stand for. The handles are never made or read as objects of
// their own type: each is the SDL pointer itself, cast.
#include "engine/NativeHandles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <memory>

namespace engine {

class Texture;

inline SDL_Renderer* Sdl(NativeRenderer* r) {
    return reinterpret_cast<SDL_Renderer*>(r);
}
inline NativeRenderer* Handle(SDL_Renderer* r) {
    return reinterpret_cast<NativeRenderer*>(r);
}
inline SDL_Texture* Sdl(NativeTexture* t) {
    return reinterpret_cast<SDL_Texture*>(t);
}
inline NativeTexture* Handle(SDL_Texture* t) {
    return reinterpret_cast<NativeTexture*>(t);
}
inline TTF_Font* Sdl(NativeFont* f) {
    return reinterpret_cast<TTF_Font*>(f);
}
inline NativeFont* Handle(TTF_Font* f) {
    return reinterpret_cast<NativeFont*>(f);
}
inline Mix_Chunk* Sdl(NativeSound* s) {
    return reinterpret_cast<Mix_Chunk*>(s);
}
inline NativeSound* Handle(Mix_Chunk* s) {
    return reinterpret_cast<NativeSound*>(s);
}

// A texture of the surface's pixels, blended and linearly filtered; null (logged) when SDL refuses.
std::unique_ptr<Texture> TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

} // namespace engine
