#pragma once

#include "engine/Math.h"

namespace engine {

enum class InputEventKind { PointerPressed, PointerMoved, PointerReleased, BackPressed };

// One raw event from a back end, in screen pixels.
struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMoved;
    Vec2 screen{0, 0};
};

} // namespace engine
