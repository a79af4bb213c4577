#pragma once

#include <cstdint>

namespace Tessal::GameCore {

// The eight directions around a slot, counter-clockwise from Right; the y axis points up.
enum class Side : int32_t {
    Null = -1,
    Right = 0,
    TopRight = 1,
    Top = 2,
    TopLeft = 3,
    Left = 4,
    BottomLeft = 5,
    Bottom = 6,
    BottomRight = 7,
};

} // namespace Tessal::GameCore
