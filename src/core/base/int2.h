/*
 * A pair of whole numbers used as a grid cell or as an offset between cells, with y growing
 * upwards. Plain arithmetic is constexpr and works on each coordinate alone; steps by Side,
 * distances and text conversion are only declared here. The hash at the end lets the type serve as
 * a key in unordered containers.
 */
#pragma once

#include "core/base/Side.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

// A grid coordinate.
struct int2 {
    int x = 0;
    int y = 0;

    constexpr int2() = default;
    constexpr int2(int x_, int y_) : x(x_), y(y_) {}

    // Only declared here, because int2 is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const int2 zero;
    static const int2 right;
    static const int2 up;
    static const int2 left;
    static const int2 down;
    static const int2 one;

    constexpr bool operator==(const int2&) const = default;

    constexpr int2 operator+(int2 o) const { return {x + o.x, y + o.y}; }
    constexpr int2 operator-(int2 o) const { return {x - o.x, y - o.y}; }
    constexpr int2 operator*(int k) const { return {x * k, y * k}; }
    // Moves by the side's unit offset: (2, 2) + TopLeft is (1, 3), and Null leaves the cell as it
    // is.
    int2 operator+(Side side) const;
    int2 operator-(Side side) const;
    int2& operator+=(int2 o) { return *this = *this + o; }
    int2& operator-=(int2 o) { return *this = *this - o; }

    int FourSideDistanceTo(int2 other) const;
    int EightSideDistanceTo(int2 other) const;
    // Inclusive box test.
    constexpr bool IsItHit(int min_x, int min_y, int max_x, int max_y) const {
        return x >= min_x && x <= max_x && y >= min_y && y <= max_y;
    }
    // Swaps the coordinates: (3, -1) becomes (-1, 3).
    constexpr int2 XtoY() const { return {y, x}; }
    constexpr int2 GetClone() const { return *this; }

    // "(3, -1)".
    std::string ToString() const;
    // Hash of the text "x,y", so equal coordinates hash alike whatever produced them.
    size_t GetHashCode() const;

    // Accepts "(3,-1)" and "(3, -1)" (also inside a longer text); throws FormatError otherwise.
    static int2 Parse(std::string_view text);
};

constexpr int2 operator*(int k, int2 v) {
    return v * k;
}

inline constexpr int2 int2::zero{0, 0};
inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::one{1, 1};

} // namespace Tessal::GameCore

// Agrees with operator==, since equal coordinates produce the same text and so the same hash.
template <> struct std::hash<Tessal::GameCore::int2> {
    size_t operator()(const Tessal::GameCore::int2& v) const { return v.GetHashCode(); }
};
