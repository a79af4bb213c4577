/*
 * Answers questions about sides from one constant table with a row for each direction and one for
 * Null. The accessors fetch their row through Info, so offset, parts, angle and name of a side sit
 * together. Turning and the straightness test work on the enum number instead, and so rely on Side
 * counting up in steps of 45 degrees from Right.
 */
#include "core/base/Utils.h"

namespace Tessal::GameCore {

namespace {

struct SideInfo {
    Side side;
    int x, y;
    Side horizontal, vertical;
    float angle;
    float cos, sin;
    std::string_view name;
};

// Rounded to four digits, so a slanted direction has a length just under 1.
constexpr float s45 = Utils::sin45;

// Indexed by side + 1, so Null comes first.
constexpr std::array<SideInfo, 9> kSides{{
    {Side::Null, 0, 0, Side::Null, Side::Null, 0, 1, 0, "Null"},
    {Side::Right, 1, 0, Side::Right, Side::Null, 0, 1, 0, "Right"},
    {Side::TopRight, 1, 1, Side::Right, Side::Top, 45, s45, s45, "TopRight"},
    {Side::Top, 0, 1, Side::Null, Side::Top, 90, 0, 1, "Top"},
    {Side::TopLeft, -1, 1, Side::Left, Side::Top, 135, -s45, s45, "TopLeft"},
    {Side::Left, -1, 0, Side::Left, Side::Null, 180, -1, 0, "Left"},
    {Side::BottomLeft, -1, -1, Side::Left, Side::Bottom, 225, -s45, -s45, "BottomLeft"},
    {Side::Bottom, 0, -1, Side::Null, Side::Bottom, 270, 0, -1, "Bottom"},
    {Side::BottomRight, 1, -1, Side::Right, Side::Bottom, 315, s45, -s45, "BottomRight"},
}};

const SideInfo& Info(Side side) {
    // The shift by one sends Null (-1) to row 0 and BottomRight (7) to row 8; reordering the enum
    // means reordering the table.
    int i = static_cast<int>(side) + 1;
    if (i < 0 || i >= static_cast<int>(kSides.size())) i = 0; // a stray value reads as Null
    return kSides[static_cast<size_t>(i)];
}

} // namespace

const std::array<Side, 8> Utils::allSides{Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                          Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
const std::array<Side, 4> Utils::straightSides{Side::Right, Side::Top, Side::Left, Side::Bottom};
const std::array<Side, 4> Utils::slantedSides{Side::TopRight, Side::TopLeft, Side::BottomLeft,
                                              Side::BottomRight};

Side Utils::RotateSide(Side side, int steps) {
    if (side == Side::Null) return Side::Null;
    // The remainder of steps lies in -7..7, so adding 8 keeps the sum positive. Right turned by -1
    // gives (0 - 1 + 8) % 8 = 7, BottomRight.
    int v = (static_cast<int>(side) + steps % 8 + 8) % 8;
    return static_cast<Side>(v);
}

Side Utils::MirrorSide(Side side) {
    return RotateSide(side, 4);
}

bool Utils::IsStraight(Side side) {
    return side != Side::Null && static_cast<int>(side) % 2 == 0;
}

int Utils::X(Side side) {
    return Info(side).x;
}
int Utils::Y(Side side) {
    return Info(side).y;
}
// Top and Bottom have no horizontal part and give Null; TopLeft gives Left.
Side Utils::Horizontal(Side side) {
    return Info(side).horizontal;
}
Side Utils::Vertical(Side side) {
    return Info(side).vertical;
}
float Utils::ToAngle(Side side) {
    return Info(side).angle;
}
float Utils::Cos(Side side) {
    return Info(side).cos;
}
float Utils::Sin(Side side) {
    return Info(side).sin;
}

std::string_view Utils::ToString(Side side) {
    return Info(side).name;
}

// The name "Null" is accepted too and returns true. When no name matches, out keeps its old value.
bool Utils::TryParse(std::string_view text, Side& out) {
    for (const SideInfo& s : kSides)
        if (s.name == text) {
            out = s.side;
            return true;
        }
    return false;
}

} // namespace Tessal::GameCore
