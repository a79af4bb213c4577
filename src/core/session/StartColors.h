#pragma once

#include "core/base/CellHash.h"
#include "core/base/ItemColor.h"
#include "core/base/int2.h"

#include <span>
#include <unordered_map>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

// The colours a level starts with, cell by cell: those the level fixes and those the bake chose
// for its slots of random colour. A cell whose content matches nothing is Uncolored.
class StartColors {
public:
    struct Cell {
        ItemColor color = ItemColor::Uncolored;
        bool chosen = false; // the bake's to choose
    };
    enum class Result { Clean, Redrawn, Unavoidable };

    // Placements one search may try before it settles for less.
    static constexpr int kMaxSteps = 50000;

    std::unordered_map<int2, Cell, CellHash> cells;
    // 2 x 2 squares match too (the swap rule's squares).
    bool squares = false;

    // Whether colour `c` at `at` would finish a line of three (or a square) with the colours around.
    bool Completes(int2 at, ItemColor c) const;
    // Whether any chosen cell is part of a line (or a square).
    bool AnyMatch() const;

    // Leaves the chosen colours alone when nothing matches at the start. Otherwise draws every
    // chosen cell again from `colors`, bottom row first, turning back where a cell has no colour
    // left: free of lines and squares if it can be, else free of lines (squares allowed), else as
    // free as one pass finds (Unavoidable: the fixed colours or too few colours leave no way).
    Result MakeClean(std::span<const ItemColor> colors, engine::Random& random);

private:
    bool Search(std::span<const ItemColor> colors, engine::Random& random, bool avoidSquares);
    void GreedyPass(std::span<const ItemColor> colors, engine::Random& random);
    ItemColor At(int2 p) const;
};

} // namespace Tessal::GameCore
