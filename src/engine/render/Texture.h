#pragma once

#include <memory>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// A picture on the renderer's side. Made from a surface; freed with its owner.
class Texture {
public:
    Texture() = default;
    // Null when SDL refuses the surface; the reason is logged.
    static std::unique_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* sdl() const { return texture_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Free {
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Texture, Free> texture_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
