#pragma once

#include "core/base/Side.h"

#include <vector>

namespace Tessal::GameCore {

struct PrototypeNode;

// The directions of a line blast and how wide each line is: `offset` cells on both sides.
struct LineDirections {
    int offset = 0;
    bool top = false;
    bool topRight = false;
    bool right = false;
    bool bottomRight = false;
    bool bottom = false;
    bool bottomLeft = false;
    bool left = false;
    bool topLeft = false;

    // The enabled directions, top first, clockwise.
    std::vector<Side> Sides() const;
    // The flags and offset from a prototype's editor values; a negative offset counts as 0.
    static LineDirections Read(const PrototypeNode& values);
};

} // namespace Tessal::GameCore
