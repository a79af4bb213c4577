#pragma once

#include "core/base/Side.h"
#include "core/base/int2.h"

#include <array>
#include <string_view>

namespace Tessal::GameCore {

// Helpers shared by the whole kit; here the side arithmetic every grid walk uses.
class Utils {
public:
    static constexpr float sin45 = 0.7071f;

    static const std::array<Side, 8> allSides;
    static const std::array<Side, 4> straightSides;
    static const std::array<Side, 4> slantedSides;

    // Null stays Null; steps may be negative.
    static Side RotateSide(Side side, int steps);
    static Side MirrorSide(Side side);
    static bool IsStraight(Side side);
    static bool IsNotNull(Side side) { return side != Side::Null; }

    static int X(Side side);
    static int Y(Side side);
    static int2 ToInt2(Side side) { return {X(side), Y(side)}; }
    static Side Horizontal(Side side);
    static Side Vertical(Side side);
    static float ToAngle(Side side);
    static float Cos(Side side);
    static float Sin(Side side);

    static std::string_view ToString(Side side);
    // Exact enumeration names ("TopLeft"); false for anything else.
    static bool TryParse(std::string_view text, Side& out);
};

} // namespace Tessal::GameCore
