#pragma once

#include "engine/Math.h"

namespace Tessal::GameCore {

// A rectangle of the world by its four sides (y up).
struct WorldBox {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// Where the board goes: the field folder's scale and the world point its active window's centre
// lands on.
struct FieldPlacement {
    float scale = 1;
    engine::Vec2 centre{0, 0};
};

// Places a board that reaches `board` around its window's centre (folder units: the window's
// slots and the frame) into `room`. It keeps `preferred` (the scale and the point the screen's
// shape asks for) wherever the board fits so; a board that runs past the bottom or the top is
// moved up or down first, and only a board still too big for the room is scaled down, centred on
// the room's narrow side.
FieldPlacement FitField(FieldPlacement preferred, const WorldBox& board, const WorldBox& room);

} // namespace Tessal::GameCore
