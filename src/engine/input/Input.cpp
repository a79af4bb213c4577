#include "engine/input/Input.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

// Graphics runs the Input phase: it pumps the back end, then calls BeginFrame.
Input::Input(Engine& engine) : engine_(engine) {
    engine.Service<Graphics>();
}

Vec2 Input::pointerDesign() const {
    return mapping_.ScreenToDesign(screen_);
}

Vec3 Input::pointerWorld() const {
    return engine_.Service<Graphics>().view().DesignToWorld(pointerDesign());
}

void Input::BeginFrame() {
    began_ = released_ = back_ = false;
    TakeQueued();
    if (back_) backKeyPressed.Invoke();
}

void Input::TakeQueued() {
    while (!queue_.empty()) {
        const InputEvent e = queue_.front();
        switch (e.kind) {
        case InputEventKind::PointerPressed:
            if (!held_ && released_) return; // a new press after this frame's release waits a frame
            screen_ = e.screen;
            if (!held_) began_ = held_ = true;
            break;
        case InputEventKind::PointerReleased:
            if (held_ && began_) return; // seen as held for this frame first
            screen_ = e.screen;
            if (held_) {
                held_ = false;
                released_ = true;
            }
            break;
        case InputEventKind::PointerMoved:
            screen_ = e.screen;
            break;
        case InputEventKind::BackPressed:
            back_ = true;
            break;
        }
        queue_.pop_front();
    }
}

} // namespace engine
