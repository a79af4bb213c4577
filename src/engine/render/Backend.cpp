#include "engine/render/Backend.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/text/Fonts.h"

namespace engine {

Backend::Backend() = default;

Backend::~Backend() {
    life_->alive = false;
}

void Backend::Start(Engine& engine, NativeRenderer* device) {
    renderer_ = std::make_unique<Renderer>(device, engine.resources().Path("Art"), engine.Service<Fonts>());
    engine.Service<Graphics>().Attach(*this);
}

void Backend::Stop() {
    // Engine systems check the handle before they draw; the textures go before their SDL renderer.
    life_->alive = false;
    renderer_.reset();
}

std::optional<Image> Backend::ReadPixels() {
    if (!renderer_) return std::nullopt;
    SDL_Renderer* sdl = Sdl(renderer_->device());
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * h * 4);
    // Reading must see the whole output, whatever clip the last drawing left.
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl, &clip);
    bool clipped = SDL_RenderIsClipEnabled(sdl);
    SDL_RenderSetClipRect(sdl, nullptr);
    int rc = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4);
    if (clipped) SDL_RenderSetClipRect(sdl, &clip);
    if (rc != 0) {
        Log::Error("render: cannot read the frame back: {}", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

} // namespace engine
