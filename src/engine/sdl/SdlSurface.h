#pragma once

#include <SDL.h>
#include <memory>

namespace engine {

// An SDL surface owned by one place, freed when it goes.
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

} // namespace engine
