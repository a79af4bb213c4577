#pragma once

#include <array>
#include <ostream>

namespace testing_support {

// A window shape the game supports; `moon` when the backdrop's moon lies inside the window then.
struct Shape {
    const char* name;
    int width, height;
    bool moon;
};

inline void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name << " " << s.width << "x" << s.height;
}

// The phone's portrait, a taller phone, a tablet and a desktop's landscape.
inline constexpr std::array<Shape, 4> kWindowShapes{
    Shape{"Portrait9x16", 540, 960, true}, Shape{"Tall9x20", 432, 960, true},
    Shape{"Tablet3x4", 720, 960, true}, Shape{"Landscape16x9", 960, 540, false}};

} // namespace testing_support
