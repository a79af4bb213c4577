/*
 * Maps SDL's zero-for-success result to a bool; success leaves `error` untouched.
 */
#include "engine/sdl/SystemUrl.h"

#include <SDL.h>

namespace engine {

bool OpenUrlInSystem(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

} // namespace engine
