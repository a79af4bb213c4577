/*
 * Runs the engine in a desktop window through SDL: it opens the display, passes window, keyboard
 * and mouse events on, and presents finished frames. Construction settles on a renderer,
 * accelerated unless that fails or turns out to be OpenGL on the CPU, and hands it to Start; the
 * destructor undoes this in reverse. PumpEvents sorts the events, and pointer positions go through
 * ToScreen before they are queued. The focus and minimised flags, set by window events, decide the
 * pause, and the minimised one also slows Present.
 */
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
#include <string_view>

namespace engine {

namespace {

// The name of the OpenGL driver `renderer` draws through, when it draws through OpenGL; asked of
// the renderer's context, which is current once it is made.
std::string GlDriverOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Matched at the start of the name, so SDL's "opengles2" counts as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's drivers that rasterise on the CPU (a machine with no GPU, a virtual display).
bool RasterisesInSoftware(std::string_view glDriver) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glDriver.find(cpu) != std::string_view::npos) return true;
    return false;
}

} // namespace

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
    // An exception thrown by the constructor skips the destructor, so each failure from here on
    // shuts the video subsystem down itself.
    video_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL can start on a driver that shows nothing, so success above does not yet prove a display.
    if (options.needsDisplay && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display for a window (SDL has only its " + driver +
                                 " video driver); use --headless to run without one");
    }
    int h = std::max(options.height, 240);
    // Without a width the design's shape decides: a height of 960 gives 960 * 1080 / 1920 = 540.
    // The two floors agree with it, 240 giving 135.
    int w = options.width > 0 ? std::max(options.width, 135)
                              : int(h * ScreenMapping::kDesignWidth / ScreenMapping::kDesignHeight);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    OpenWindow(options.title, w, h, flags);
    fullscreen_ = options.fullscreen;
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
    if (const std::string gl = renderer_ ? GlDriverOf(renderer_.get()) : ""; RasterisesInSoftware(gl)) {
        // OpenGL on the CPU draws our one-to-one copies slower than SDL's own software renderer and
        // holds tens of megabytes more: take that, on a window of its own that presents without
        // OpenGL too.
        Log::Info("sdl: OpenGL draws in software here ({}); SDL's software renderer takes over", gl);
        // The renderer goes before the window it draws in, and the hint is set before the new
        // window exists. With renderer_ now empty, the next block makes the software one.
        renderer_.reset();
        window_.reset();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        OpenWindow(options.title, w, h, flags);
    }
    if (!renderer_) {
        // After the switch above the hint reads false and the change is already logged; otherwise
        // creation failed and the warning tells why.
        if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE))
            Log::Warning("sdl: no accelerated renderer ({}), drawing in software", SDL_GetError());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        // Closed by hand, because window_ would otherwise be destroyed only after video has shut
        // down.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    Start(engine, Handle(renderer_.get()));
}

void SdlBackend::OpenWindow(const std::string& title, int w, int h, uint32_t flags) {
    window_.reset(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    // 180 x 320 has the design area's 9:16 shape.
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
}

SdlBackend::~SdlBackend() {
    // Stop comes first, while the renderer given to Start still exists.
    Stop();
    renderer_.reset();
    window_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("sdl: cannot switch fullscreen: {}", SDL_GetError());
        // Back to what the window still shows, so that the next toggle goes the right way.
        fullscreen_ = !fullscreen_;
    }
}

// Mouse positions come in window coordinates; the drawing size may differ (high-density screens).
Vec2 SdlBackend::ToScreen(int windowX, int windowY) const {
    // In a window 800 wide with 1600 pixels of output, x = 100 becomes 200. The divisors are held
    // to at least 1, so a window of no size cannot divide by zero.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    return {float(windowX) * ow / std::max(ww, 1), float(windowY) * oh / std::max(wh, 1)};
}

// Focus and minimising are tracked apart because their events arrive separately: a window restored
// without focus stays paused until FOCUS_GAINED.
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
    // A held key sends repeats; without this, holding F11 would flip the mode over and over.
    if (e.key.repeat) return;
    SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        input.Queue({InputEventKind::BackPressed, input.pointerScreen()});
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
        ToggleFullscreen();
}

void SdlBackend::PumpEvents(Engine& engine, Input& input) {
    SDL_Event e;
    // Empties the queue in one call; a quit is only requested, so events behind it are still
    // handled.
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

// The delay holds a minimised window to about 62 presents a second (1000 / 16).
void SdlBackend::Present() {
    SDL_RenderPresent(renderer_.get());
    // A minimised window presents at once, vsync or not; do not spin the processor meanwhile.
    if (minimised_) SDL_Delay(16);
}

} // namespace engine
