#pragma once

#include "core/base/ItemColor.h"
#include "core/base/int2.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class MatchBoard;

// A board written as text, top row first, one character per cell:
//   R G B Y P O   a chip of that colour          r g b y p o   the same, outside the active window
//   *             a universal chip               ?             a chip whose colour is still Unknown
//   ~             a chip without colour          1 .. 9        a special chip of that kind, no colour
//   #             a block (hides what is under)  _             an empty slot
//   .             no slot
// Row 0 is the last line; x grows to the right.
struct TextBoard {
    struct Cell {
        int2 position;
        bool active = true;
        bool block = false;
        bool chip = false;
        ItemColor color = ItemColor::Uncolored;
        // Special chip kind (1..9), 0 for plain chips.
        uint16_t kind = 0;
    };

    int width = 0;
    int height = 0;
    // In map order: column by column from the left, each from the bottom up.
    std::vector<Cell> cells;

    // Throws std::invalid_argument naming the line and column of a character it does not know.
    static TextBoard Parse(std::string_view text);
    // Blocks separated by blank lines; lines starting with ';' are comments.
    static std::vector<TextBoard> ParseMany(std::string_view text);

    // The board for the search; active slots are visited in `cells` order.
    void Fill(MatchBoard& board, bool squares) const;
    std::string ToString() const;
};

} // namespace Tessal::GameCore
