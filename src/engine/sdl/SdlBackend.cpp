#include "engine/sdl/SdlBackend.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenMapping.h"

#include "engine/sdl/SdlHandles.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void SdlBackend::DestroyWindow::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void SdlBackend::DestroyRenderer::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

SdlBackend::SdlBackend(Engine& engine, WindowOptions options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no display for a window: ") + SDL_GetError() +
                                 " (use --headless to run without one)");
    video_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (options.needsDisplay && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display for a window (SDL has only its " + driver +
                                 " video driver); use --headless to run without one");
    }
    int h = std::max(options.height, 240);
    int w = options.width > 0 ? std::max(options.width, 135)
                              : int(h * ScreenMapping::kDesignWidth / ScreenMapping::kDesignHeight);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
    if (!renderer_) {
        Log::Warning("sdl: no accelerated renderer ({}), drawing in software", SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    Start(engine, Handle(renderer_.get()));
}

SdlBackend::~SdlBackend() {
    Stop();
    renderer_.reset();
    window_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("sdl: cannot switch fullscreen: {}", SDL_GetError());
        fullscreen_ = !fullscreen_;
    }
}

// Mouse positions come in window coordinates; the drawing size may differ (high-density screens).
Vec2 SdlBackend::ToScreen(int windowX, int windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    return {float(windowX) * ow / std::max(ww, 1), float(windowY) * oh / std::max(wh, 1)};
}

void SdlBackend::OnWindowEvent(Engine& engine, const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        renderer().RefreshMapping();
        break;
    default:
        return;
    }
    // A phone pauses a game it no longer shows; the desktop does the same when it loses the player.
    engine.SetPaused(!focused_ || minimised_);
}

void SdlBackend::OnKey(const SDL_Event& e, Input& input) {
    if (e.key.repeat) return;
    SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        input.Queue({InputEventKind::BackPressed, input.pointerScreen()});
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
        ToggleFullscreen();
}

void SdlBackend::PumpEvents(Engine& engine, Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(engine, e);
            break;
        case SDL_KEYDOWN:
            OnKey(e, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.Queue({InputEventKind::PointerPressed, ToScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.Queue({InputEventKind::PointerReleased, ToScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            input.Queue({InputEventKind::PointerMoved, ToScreen(e.motion.x, e.motion.y)});
            break;
        default:
            break;
        }
    }
}

void SdlBackend::Present() {
    SDL_RenderPresent(renderer_.get());
    // A minimised window presents at once, vsync or not; do not spin the processor meanwhile.
    if (minimised_) SDL_Delay(16);
}

} // namespace engine
