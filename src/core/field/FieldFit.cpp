#include "core/field/FieldFit.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// The point on one axis where a board reaching `low` below and `high` above its centre lies
// inside [from, to], as near `wanted` as it can be; the middle when the board is too long.
float Settle(float wanted, float low, float high, float from, float to) {
    const float lowest = from + low, highest = to - high;
    if (lowest > highest) return (lowest + highest) / 2;
    return std::clamp(wanted, lowest, highest);
}

} // namespace

FieldPlacement FitField(FieldPlacement preferred, const WorldBox& board, const WorldBox& room) {
    const float wide = -board.left + board.right, tall = -board.bottom + board.top;
    float s = preferred.scale;
    if (wide > 0) s = std::min(s, (room.right - room.left) / wide);
    if (tall > 0) s = std::min(s, (room.top - room.bottom) / tall);
    s = std::max(s, 0.01f); // a room with no space left still shows the board, however small
    FieldPlacement out;
    out.scale = s;
    out.centre = {Settle(preferred.centre.x, -board.left * s, board.right * s, room.left, room.right),
                  Settle(preferred.centre.y, -board.bottom * s, board.top * s, room.bottom, room.top)};
    return out;
}

} // namespace Tessal::GameCore
