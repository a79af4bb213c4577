#pragma once

#include "engine/render/Backend.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Lotus Gem";
    int height = 960; // the width follows the design's portrait shape
    bool fullscreen = false;
    bool vsync = true;
    int width = 0; // 0: the design's portrait shape at `height`
    // Refuse SDL's offscreen and dummy video drivers: a window nobody can see would run for ever.
    bool needsDisplay = true;
};

// A resizable portrait window. Mouse acts as touch, Escape is the back key, F11 and Alt+Enter
// toggle fullscreen; losing focus or minimising pauses the game (time and sound) until it is back.
// Closing the window asks the engine to quit. Throws std::runtime_error when no window can be made
// or, with `needsDisplay`, when SDL could only pick a driver that shows nothing.
class SdlBackend : public Backend {
public:
    explicit SdlBackend(Engine& engine, WindowOptions options = {});
    ~SdlBackend() override;

    std::string_view kind() const override { return "sdl"; }
    void PumpEvents(Engine& engine, Input& input) override;
    void Present() override;

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    struct DestroyWindow {
        void operator()(SDL_Window* w) const;
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* r) const;
    };
    // Opens window_ (throws when SDL cannot).
    void OpenWindow(const std::string& title, int w, int h, uint32_t flags);
    void OnWindowEvent(Engine& engine, const SDL_Event& event);
    void OnKey(const SDL_Event& event, Input& input);
    Vec2 ToScreen(int windowX, int windowY) const;

    bool video_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
};

} // namespace engine
