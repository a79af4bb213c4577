/*
 * Draws frames into a surface in memory and replays input that the caller scripted. The
 * constructor creates the surface, then the renderer that draws on it, and hands that renderer to
 * Start. Scripted events gather in scripted_, already turned into screen pixels, until PumpEvents
 * queues them in order and empties the list.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

#include "engine/sdl/SdlHandles.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

void HeadlessBackend::FreeSurface::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}
void HeadlessBackend::DestroyRenderer::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

// The software renderer draws straight into a surface; no video subsystem, no display involved.
HeadlessBackend::HeadlessBackend(Engine& engine, HeadlessOptions options) {
    // Keeps both sides between 1 and 8192 pixels: 0 becomes 1 and 10000 becomes 8192.
    int w = std::clamp(options.width, 1, 8192), h = std::clamp(options.height, 1, 8192);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) throw std::runtime_error(std::string("headless: no frame surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw std::runtime_error(std::string("headless: no software renderer: ") + SDL_GetError());
    mapping_ = ScreenMapping::Fit(w, h);
    Start(engine, Handle(renderer_.get()));
}

HeadlessBackend::~HeadlessBackend() {
    // Renderer and surface still exist here; members are destroyed after this body, renderer_
    // before the surface_ it draws on.
    Stop();
}

void HeadlessBackend::PumpEvents(Engine&, Input& input) {
    for (const InputEvent& e : scripted_)
        input.Queue(e);
    scripted_.clear();
}

void HeadlessBackend::Script(InputEventKind kind, Vec2 design) {
    // Release and PressBack take no position, so they reuse this one.
    last_ = design;
    scripted_.push_back({kind, mapping_.DesignToScreen(design)});
}

void HeadlessBackend::PressAt(Vec2 design) {
    Script(InputEventKind::PointerPressed, design);
}
void HeadlessBackend::MoveTo(Vec2 design) {
    Script(InputEventKind::PointerMoved, design);
}
void HeadlessBackend::Release() {
    Script(InputEventKind::PointerReleased, last_);
}
void HeadlessBackend::PressBack() {
    Script(InputEventKind::BackPressed, last_);
}

} // namespace engine
