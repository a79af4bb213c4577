#pragma once

#include "engine/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Backend.h"
#include "engine/render/ScreenMapping.h"

#include <memory>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

struct HeadlessOptions {
    int width = 540; // output pixels; the design area is fitted into them
    int height = 960;
};

// Draws with SDL's software renderer into a surface in memory: no display, no X server. Input is
// scripted in design units and reaches the game in the next Input phase, as a window's would.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Engine& engine, HeadlessOptions options = {});
    ~HeadlessBackend() override;

    std::string_view kind() const override { return "headless"; }
    void PumpEvents(Engine& engine, Input& input) override;
    void Present() override {}

    void PressAt(Vec2 design);
    void MoveTo(Vec2 design);
    void Release();
    void PressBack();

    SDL_Surface* surface() const { return surface_.get(); }
    const ScreenMapping& mapping() const { return mapping_; }

private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* r) const;
    };
    void Script(InputEventKind kind, Vec2 design);

    bool video_ = false;
    ScreenMapping mapping_;
    Vec2 last_{0, 0};
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
    std::vector<InputEvent> scripted_;
};

} // namespace engine
