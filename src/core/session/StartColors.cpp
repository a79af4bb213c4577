/*
 * Draws a board's start colours again until nothing matches, by a bounded search that turns back
 * at dead ends, with a single greedy pass as the last resort. MakeClean tests the board first,
 * then searches, each time giving up a little more. Everything rests on Completes, which reads the
 * cells map, so cells not yet drawn are held at Unknown to keep them out of matches. Search and
 * GreedyPass both change `squares` for a while and must put it back, because Completes reads it.
 */
#include "core/session/StartColors.h"

#include "engine/Random.h"

#include <algorithm>
#include <vector>

namespace Tessal::GameCore {

namespace {

bool Match(ItemColor a, ItemColor b) {
    return ItemColorUtils::IsMatchWith(a, b);
}

// Compares each pair and not just neighbours, so the answer does not rely on matching being
// transitive.
bool AllMatch(std::initializer_list<ItemColor> colors) {
    for (auto i = colors.begin(); i != colors.end(); ++i)
        for (auto j = i + 1; j != colors.end(); ++j)
            if (!Match(*i, *j)) return false;
    return true;
}

// The chosen cells bottom row first, each row from the left.
std::vector<int2> Order(const std::unordered_map<int2, StartColors::Cell, CellHash>& cells) {
    std::vector<int2> out;
    for (const auto& [at, cell] : cells)
        if (cell.chosen) out.push_back(at);
    // The map has no order to rely on; sorting fixes the order in which cells are drawn and use up
    // random numbers.
    std::sort(out.begin(), out.end(), [](int2 a, int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return out;
}

// A Fisher-Yates shuffle from the back. It needs Range to leave out its upper bound, since index
// `i` is one past the last slot still open.
void Shuffle(std::vector<ItemColor>& colors, engine::Random& random) {
    for (size_t i = colors.size(); i > 1; --i)
        std::swap(colors[i - 1], colors[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
}

} // namespace

// A position outside the map reads as Uncolored, so callers can look past the board's edge without
// a bounds check.
ItemColor StartColors::At(int2 p) const {
    auto it = cells.find(p);
    return it == cells.end() ? ItemColor::Uncolored : it->second.color;
}

bool StartColors::Completes(int2 at, ItemColor c) const {
    if (!ItemColorUtils::IsMatchableColor(c)) return false;
    for (int2 d : {int2{1, 0}, int2{0, 1}}) {
        // The three lines of three through the cell along this axis.
        for (int first = -2; first <= 0; ++first) {
            // For `at` (4, 2) along x, `first` = -1 gives (3, 2), (4, 2) and (5, 2). The candidate
            // `c` stands in for the stored colour, so a colour can be tested before it is written.
            const int2 a = at + d * first, b = at + d * (first + 1), e = at + d * (first + 2);
            if (AllMatch({a == at ? c : At(a), b == at ? c : At(b), e == at ? c : At(e)})) return true;
        }
    }
    if (!squares) return false;
    // Each offset leads to the lowest x and y of one square holding the cell: for (4, 2) the
    // squares start at (4, 2), (3, 2), (4, 1) and (3, 1).
    for (int2 corner : {int2{0, 0}, int2{-1, 0}, int2{0, -1}, int2{-1, -1}}) {
        const int2 o = at + corner;
        const int2 four[] = {o, o + int2{1, 0}, o + int2{0, 1}, o + int2{1, 1}};
        ItemColor seen[4];
        for (int i = 0; i < 4; ++i)
            seen[i] = four[i] == at ? c : At(four[i]);
        if (AllMatch({seen[0], seen[1], seen[2], seen[3]})) return true;
    }
    return false;
}

// Starts from chosen cells only: a line made of fixed cells alone does not count, as no redraw
// could break it.
bool StartColors::AnyMatch() const {
    for (const auto& [at, cell] : cells)
        if (cell.chosen && Completes(at, cell.color)) return true;
    return false;
}

StartColors::Result StartColors::MakeClean(std::span<const ItemColor> colors, engine::Random& random) {
    if (!AnyMatch()) return Result::Clean;
    if (colors.empty()) return Result::Unavoidable;
    const bool withSquares = squares;
    if (Search(colors, random, true)) return Result::Redrawn;
    // Too few colours for a board with neither: lines matter more, a square is only a small match.
    if (withSquares && Search(colors, random, false)) return Result::Redrawn;
    GreedyPass(colors, random);
    return AnyMatch() ? Result::Unavoidable : Result::Redrawn;
}

bool StartColors::Search(std::span<const ItemColor> colors, engine::Random& random, bool avoidSquares) {
    const bool keep = squares;
    // Completes sees this narrowed flag for the whole search, so every way out of the loop must
    // reach the line that restores it.
    squares = keep && avoidSquares;
    const std::vector<int2> order = Order(cells);
    for (int2 at : order)
        cells[at].color = ItemColor::Unknown; // not drawn yet: it matches nothing
    // Each cell's colours in a random order; `next[i]` is the next one cell i tries.
    std::vector<std::vector<ItemColor>> tries(order.size());
    std::vector<size_t> next(order.size(), 0);
    size_t i = 0;
    int steps = 0;
    bool found = true;
    while (i < order.size()) {
        // Zero means the search has come to this cell from the one before, so it gets a fresh
        // shuffle. A cell reached by turning back has a higher count and goes on with the colours
        // it has not tried.
        if (next[i] == 0) {
            tries[i].assign(colors.begin(), colors.end());
            Shuffle(tries[i], random);
        }
        Cell& cell = cells[order[i]];
        cell.color = ItemColor::Unknown;
        bool placed = false;
        while (next[i] < tries[i].size() && !placed) {
            const ItemColor c = tries[i][next[i]++];
            ++steps;
            if (!Completes(order[i], c)) {
                cell.color = c;
                placed = true;
            }
        }
        if (placed) {
            ++i;
            continue;
        }
        // Cleared so that the cell starts over with all its colours once an earlier cell has
        // changed.
        next[i] = 0;
        // Running out at cell 0 means that every combination has failed. The step limit is tested
        // only at a dead end, so a search that is still placing colours may run past it.
        if (i == 0 || steps >= kMaxSteps) {
            found = false;
            break;
        }
        --i;
    }
    squares = keep;
    // Leaves no cell Unknown after a failed search. These fillers may match; MakeClean draws the
    // cells again afterwards.
    if (!found)
        for (int2 at : order)
            if (cells[at].color == ItemColor::Unknown) cells[at].color = colors.front();
    return found;
}

void StartColors::GreedyPass(std::span<const ItemColor> colors, engine::Random& random) {
    const std::vector<int2> order = Order(cells);
    for (int2 at : order)
        cells[at].color = ItemColor::Unknown;
    for (int2 at : order) {
        std::vector<ItemColor> tries(colors.begin(), colors.end());
        Shuffle(tries, random);
        // The first colour that finishes nothing; else the first one that finishes no line.
        const bool keep = squares;
        auto free = std::find_if(tries.begin(), tries.end(), [&](ItemColor c) { return !Completes(at, c); });
        squares = false;
        if (free == tries.end())
            free = std::find_if(tries.begin(), tries.end(), [&](ItemColor c) { return !Completes(at, c); });
        squares = keep;
        // When every colour finishes a line, the first of the shuffled ones is taken and the match
        // stays for MakeClean's last check to find.
        cells[at].color = free == tries.end() ? tries.front() : *free;
    }
}

} // namespace Tessal::GameCore
