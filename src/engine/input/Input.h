#pragma once

#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/ScreenMapping.h"

#include <cstdint>
#include <deque>

namespace engine {

class Engine;

// The pointer (mouse or one finger) and the back key, as the running frame sees them. Back ends
// queue raw events; at the start of each frame (the Input phase, after the back end has pumped)
// the queue becomes this frame's state. A press and its release never land in the same frame:
// the release waits for the next one, so every tap is seen as began, then released.
// One per engine: engine.Service<Input>().
class Input {
public:
    explicit Input(Engine& engine);

    bool pointerBegan() const { return began_; }       // went down this frame
    bool pointerHeld() const { return held_; }         // is down
    bool pointerReleased() const { return released_; } // came up this frame
    bool backPressed() const { return back_; }         // Escape (the phone's back key) this frame

    // Raised once in the Input phase of a frame whose backPressed() is true, after the frame's
    // input state is set: the hook the back-key handling (a stack of popups) listens on.
    Signal<> backKeyPressed;

    Vec2 pointerScreen() const { return screen_; }
    Vec2 pointerDesign() const;
    Vec3 pointerWorld() const; // through the main camera

    // The screen the pointer positions refer to; Graphics keeps it current.
    void SetMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
    const ScreenMapping& mapping() const { return mapping_; }

    void Queue(InputEvent event) { queue_.push_back(event); }
    // Turns the queued events into this frame's state and raises backKeyPressed when the back key
    // came. Runs in the Input phase; public for tests that drive input without an engine frame.
    void BeginFrame();

private:
    void TakeQueued();

    Engine& engine_;
    ScreenMapping mapping_;
    std::deque<InputEvent> queue_;
    Vec2 screen_{0, 0};
    bool began_ = false, held_ = false, released_ = false, back_ = false;
};

} // namespace engine
