#pragma once

#include "core/base/ItemColor.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Tessal::GameCore {

// A match found on a MatchBoard: the shape and the cells of its contents. The cells live in the
// owning list's pool, so a search allocates nothing once its list has grown to size.
struct BoardSolution {
    int count = 0;
    int potential = 0;
    ItemColor color = ItemColor::Unknown;
    int x = 0, y = 0;
    bool vertical = false;
    bool horizontal = false;
    bool square = false;
    // Where the cells start in the pool.
    uint32_t first = 0;
};

// A candidate move on a MatchBoard: the two cells swapped and what the swap would make.
struct BoardMove {
    int from = -1;
    int to = -1;
    int potencial = 0;
    bool mix = false;
    bool hasSolution = false;
    BoardSolution solution;
};

// Solutions (or moves) and the pool of cells they point into.
template <class Entry> struct BoardList {
    std::vector<Entry> items;
    std::vector<uint32_t> cells;

    void clear() {
        items.clear();
        cells.clear();
    }
    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }
    std::span<const uint32_t> Contents(const BoardSolution& s) const {
        return {cells.data() + s.first, static_cast<size_t>(s.count)};
    }
};

using SolutionList = BoardList<BoardSolution>;
using MoveList = BoardList<BoardMove>;

} // namespace Tessal::GameCore
