#pragma once

// The back end's own objects as the rest of the engine holds them: opaque handles. What they are
// (SDL's renderer and textures, SDL_ttf's fonts, SDL_mixer's sounds) is known only to the back ends
// and to the .cpp files that draw, write text and play sound (engine/sdl/SdlHandles.h), so no
// header that the kit or the game includes brings in SDL.
namespace engine {

struct NativeRenderer;
struct NativeTexture;
struct NativeFont;
struct NativeSound;

} // namespace engine
