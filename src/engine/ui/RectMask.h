#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

// Clips everything below its element to the element's rectangle, for drawing and for the pointer
// alike (a scroll list's viewport). Turned elements clip to their upright bounds.
class RectMask : public Behaviour {};

} // namespace engine::ui
