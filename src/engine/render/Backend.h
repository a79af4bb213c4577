#pragma once

#include "engine/NativeHandles.h"
#include "engine/Ref.h"
#include "engine/render/Image.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class Engine;
class Input;
class Renderer;

// Where frames go and where input comes from: a window (SdlBackend) or memory (HeadlessBackend).
// The application owns it; creating one attaches it to the engine's Graphics, which then draws
// through it every frame. Make it after the engine and let it go before; if it goes first the
// engine just stops drawing.
class Backend {
public:
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    virtual std::string_view kind() const = 0; // "sdl" or "headless"
    Renderer& renderer() { return *renderer_; }

    // Input phase: window and scripted events go to `input`; window state (focus, size, close)
    // is applied to the engine.
    virtual void PumpEvents(Engine& engine, Input& input) = 0;
    // Present phase: shows the frame drawn since the Render phase.
    virtual void Present() = 0;
    // The frame drawn so far, before it is presented.
    std::optional<Image> ReadPixels();

    Ref<Backend> Self() { return Ref<Backend>(life_, this); }

protected:
    Backend();
    // Called by the concrete back end once its renderer exists.
    void Start(Engine& engine, NativeRenderer* device);
    void Stop();

private:
    Life life_ = std::make_shared<LifeToken>();
    std::unique_ptr<Renderer> renderer_;
};

} // namespace engine
