#include "core/rules/ShufflePlan.h"

#include "engine/Random.h"

#include <algorithm>
#include <numeric>

namespace Tessal::GameCore {

namespace {

// A cell still to deal: a chip that matches nothing.
constexpr MatchBoard::SlotState kUndealt{true, true, ItemColor::Uncolored, 0};

// The most cells of one colour that a set of cells can take without a line of three: a run of k
// neighbouring cells of a row (or of a column) takes at most k - k / 3. Rows and columns are each
// an upper bound; the smaller one counts. `room[d]` is that for the cells from `order[d]` on.
std::vector<int> Room(const MatchBoard& board, std::span<const int> cells, const std::vector<size_t>& order) {
    const size_t n = cells.size();
    std::vector<size_t> rank(n);
    for (size_t d = 0; d < n; ++d)
        rank[order[d]] = d;
    // (line, position along it, index of the cell), for rows and for columns.
    struct Place {
        int line, along;
        size_t index;
        auto operator<=>(const Place&) const = default;
    };
    std::vector<Place> rows, columns;
    for (size_t i = 0; i < n; ++i) {
        const int2 p = board.Position(cells[i]);
        rows.push_back({p.y, p.x, i});
        columns.push_back({p.x, p.y, i});
    }
    std::sort(rows.begin(), rows.end());
    std::sort(columns.begin(), columns.end());
    const auto bound = [&](const std::vector<Place>& lines, size_t from) {
        int total = 0, run = 0;
        const Place* last = nullptr;
        for (const Place& p : lines) {
            if (rank[p.index] < from) continue;
            if (last && p.line == last->line && p.along == last->along + 1) {
                ++run;
            } else {
                total += run - run / 3;
                run = 1;
            }
            last = &p;
        }
        return total + run - run / 3;
    };
    std::vector<int> room(n + 1, 0);
    for (size_t d = 0; d < n; ++d)
        room[d] = std::min(bound(rows, d), bound(columns, d));
    return room;
}

} // namespace

ShufflePlan::Result ShufflePlan::Plan(MatchBoard board, std::span<const int> cells,
                                      std::span<const Token> tokens, engine::Random& random,
                                      std::vector<size_t>& dealt) {
    steps_ = 0;
    const size_t n = cells.size();
    // The distinct tokens, how many of each are left to deal, and which chips are of each.
    std::vector<Token> types;
    std::vector<int> left;
    std::vector<std::vector<size_t>> members;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const auto found = std::find(types.begin(), types.end(), tokens[i]);
        const auto t = static_cast<size_t>(found - types.begin());
        if (found == types.end()) {
            types.push_back(tokens[i]);
            left.push_back(0);
            members.emplace_back();
        }
        ++left[t];
        members[t].push_back(i);
    }
    for (int cell : cells)
        board.PlaceAt(cell, kUndealt);
    MoveList moves;
    // A match among the contents that stay is there whatever is dealt.
    if (board.AnySolution()) return Result::Impossible;
    if (n == 0) {
        board.FindMoves(moves);
        return moves.empty() ? Result::Impossible : Result::Found;
    }

    // Bottom row first, left to right: a cell is checked against the dealt cells below and beside.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int2 pa = board.Position(cells[a]), pb = board.Position(cells[b]);
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    const std::vector<int> room = Room(board, cells, order);
    const auto fits = [&](size_t from) {
        return std::all_of(left.begin(), left.end(), [&](int l) { return l <= room[from]; });
    };
    if (!fits(0)) return Result::Impossible;

    // Per depth: the tokens to try in order, the next one to try and the one dealt.
    std::vector<std::vector<uint16_t>> options(n);
    std::vector<size_t> next(n, 0);
    std::vector<int> chosen(n, -1);
    std::vector<std::pair<float, uint16_t>> ranked;
    const auto prepare = [&](size_t d) {
        ranked.clear();
        for (size_t t = 0; t < types.size(); ++t)
            if (left[t] > 0)
                ranked.emplace_back(static_cast<float>(left[t]) + random.Value() * kSpread,
                                    static_cast<uint16_t>(t));
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        options[d].clear();
        for (const auto& entry : ranked)
            options[d].push_back(entry.second);
        next[d] = 0;
    };

    SolutionList match;
    size_t d = 0;
    prepare(0);
    for (;;) {
        const int cell = cells[order[d]];
        if (chosen[d] >= 0) {
            ++left[static_cast<size_t>(chosen[d])];
            chosen[d] = -1;
        }
        bool placed = false;
        while (!placed && next[d] < options[d].size()) {
            const uint16_t t = options[d][next[d]++];
            if (++steps_ > kMaxSteps) return Result::GaveUp;
            board.PlaceAt(cell, {true, true, types[t].color, types[t].kind});
            match.clear();
            if (board.Analyse(cell, match)) continue;
            --left[t];
            if (fits(d + 1)) {
                chosen[d] = t;
                placed = true;
            } else {
                ++left[t];
            }
        }
        if (!placed) {
            board.PlaceAt(cell, kUndealt);
            if (d == 0) return Result::Impossible;
            --d;
            continue;
        }
        if (d + 1 < n) {
            prepare(++d);
            continue;
        }
        board.FindMoves(moves);
        if (moves.empty()) continue; // the next token of the last cell, or back up
        break;
    }

    dealt.assign(n, 0);
    for (size_t depth = 0; depth < n; ++depth) {
        std::vector<size_t>& pool = members[static_cast<size_t>(chosen[depth])];
        const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
        dealt[order[depth]] = pool[pick];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return Result::Found;
}

} // namespace Tessal::GameCore
