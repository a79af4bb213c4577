/*
 * Keeps a board as a map from position to slot and answers two questions about it: which matches
 * stand now, and which exchanges of neighbours would make a match or mix two chips. FindMoves
 * tries a swap on the board itself, reads both ends with MatchAnaliz and swaps back, so the
 * searches are not const although the board ends as it began. Results follow activeOrder, which
 * has to be filled along with the map. Fill copies the same slots into a MatchBoard, and the ToRef
 * functions turn its cell indices back into positions, so both answers can be compared with ==.
 */
#pragma once

// The swap rule's searches written out plainly, step by step as the rule describes them, over a
// plain model of slots. The fast searches of the game must give exactly the same solutions and
// moves, in the same order; the comparison tests run both on many boards.

#include "core/base/ItemColor.h"
#include "core/base/Side.h"
#include "core/base/Utils.h"
#include "core/base/int2.h"
#include "core/rules/MatchBoard.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace swap_reference {

using namespace Tessal::GameCore;

struct RefContent {
    bool colored = true; // implements IColored
    ItemColor color = ItemColor::Red;
    std::string kind = "SimpleChip";
};

struct RefSlot {
    bool active = true;
    std::optional<RefContent> block;
    std::optional<RefContent> chip;

    // A block hides the chip under it: with both present, the block's colour is the one that
    // matches. Null means an empty slot.
    const RefContent* current() const { return block ? &*block : chip ? &*chip : nullptr; }
};

struct RefSolution {
    int count = 0;
    int potential = 0;
    ItemColor color = ItemColor::Unknown;
    int x = 0, y = 0;
    bool vertical = false, horizontal = false, square = false;
    std::vector<int2> contents; // each content stands for the slot it lies in

    // Contents are compared in order too, so the same cells listed in another order make two
    // solutions differ.
    bool operator==(const RefSolution&) const = default;
};

struct RefMove {
    int2 from, to;
    int potencial = 0;
    std::optional<RefSolution> solution;

    bool operator==(const RefMove&) const = default;
};

// Every position in activeOrder must also be a key of all: FindMoves uses the slot it looks up
// there without a null check.
struct RefBoard {
    std::unordered_map<int2, RefSlot> all;
    std::vector<int2> activeOrder; // Slot.allActive in map order
    bool squares = true;
    std::set<std::pair<std::string, std::string>> mixes; // unordered: both orders are looked up

    const RefSlot* Item(int2 p) const {
        auto it = all.find(p);
        return it == all.end() ? nullptr : &it->second;
    }
    bool InActive(int2 p) const {
        const RefSlot* s = Item(p);
        return s && s->active;
    }
    bool IsMix(const std::string& a, const std::string& b) const {
        return mixes.count({a, b}) || mixes.count({b, a});
    }

    // The matching current content at p, for the walks and squares.
    bool Walkable(int2 p, ItemColor c) const {
        // This test also proves that the slot exists, so the next line may use Item(p) without a
        // check.
        if (!InActive(p)) return false;
        const RefContent* content = Item(p)->current();
        return content && content->colored && ItemColorUtils::IsMatchWith(content->color, c);
    }

    // Gives the match through one slot, or nothing. It does not ask whether that slot is active;
    // FindSolutions and FindMoves pass active ones only.
    std::optional<RefSolution> MatchAnaliz(int2 at) {
        const RefSlot* slot = Item(at);
        if (!slot) return std::nullopt;
        // The universal branch below writes trial colours into this content, which Item only hands
        // out as const.
        RefContent* own = const_cast<RefContent*>(slot->current());
        if (!own || !own->colored) return std::nullopt;
        const ItemColor c = own->color;

        if (ItemColorUtils::IsUniversalColor(c)) {
            std::vector<ItemColor> colors;
            for (Side side : Utils::straightSides) {
                const RefSlot* n = Item(at + side);
                if (!n) continue;
                const RefContent* nc = n->current();
                // An inactive neighbour can still lend its colour here, though Walkable will not
                // let its cell join a line. A colour may be listed twice; the second try only ties
                // with the first.
                if (nc && nc->colored && ItemColorUtils::IsPhysicalColor(nc->color))
                    colors.push_back(nc->color);
            }
            std::optional<RefSolution> best;
            for (ItemColor tried : colors) {
                own->color = tried;
                auto found = MatchAnaliz(at);
                // Strictly greater, so on equal potential the colour of the earlier side in
                // straightSides stays.
                if (found && (!best || found->potential > best->potential)) best = found;
            }
            // Without this the chip would keep the last colour tried, and later searches of the
            // board would see it as an ordinary chip.
            own->color = ItemColor::Universal;
            return best;
        }

        std::map<Side, std::vector<int2>> lines;
        for (Side side : Utils::straightSides) {
            auto& list = lines[side];
            // Starts beside the slot, so the list runs from near to far without the slot itself.
            // The walk needs no bound: a position outside the map is not walkable.
            for (int d = 1;; ++d) {
                const int2 p = at + Utils::ToInt2(side) * d;
                if (!Walkable(p, c)) break;
                list.push_back(p);
            }
        }
        std::vector<int2> squareList;
        if (squares)
            for (Side side : Utils::straightSides) {
                // One candidate square per straight side: the cells reached by turning that side
                // 0, 1 and 2 steps. A single mismatch drops the whole candidate.
                std::vector<int2> cells;
                for (int k = 0; k < 3; ++k) {
                    const int2 p = at + Utils::ToInt2(Utils::RotateSide(side, k));
                    if (!Walkable(p, c)) break;
                    cells.push_back(p);
                }
                if (cells.size() == 3) squareList.insert(squareList.end(), cells.begin(), cells.end());
            }

        // The slot itself is not counted, so h == 2 means a line of three. One match to the right
        // and one above give h == 1 and v == 1, which is no match unless a square is found.
        const size_t h = lines[Side::Right].size() + lines[Side::Left].size();
        const size_t v = lines[Side::Top].size() + lines[Side::Bottom].size();
        if (h <= 1 && v <= 1 && squareList.empty()) return std::nullopt;

        RefSolution s;
        s.vertical = v > 1;
        s.horizontal = h > 1;
        s.square = !squareList.empty();
        std::vector<int2> all{at};
        const auto append = [&](const std::vector<int2>& list) {
            all.insert(all.end(), list.begin(), list.end());
        };
        // A direction that is too short adds nothing: with h == 2 and v == 1 the lone vertical
        // cell is left out and the count is 3. The order right, left, top, bottom, square is part
        // of the result.
        if (s.horizontal) {
            append(lines[Side::Right]);
            append(lines[Side::Left]);
        }
        if (s.vertical) {
            append(lines[Side::Top]);
            append(lines[Side::Bottom]);
        }
        if (s.square) append(squareList);
        // Lines and squares can share cells, and only the first mention is kept. Two cells to the
        // right plus a square that uses the nearer one give 1 + 2 + 3 = 6 entries, but a count of
        // 5.
        for (const int2& p : all)
            if (std::find(s.contents.begin(), s.contents.end(), p) == s.contents.end())
                s.contents.push_back(p);
        s.count = static_cast<int>(s.contents.size());
        s.x = at.x;
        s.y = at.y;
        s.color = c;
        s.potential = s.count;
        return s;
    }

    // Gives one solution per matching slot, not per match: a plain line of three appears three
    // times, each with its own x, y and order of contents.
    std::vector<RefSolution> FindSolutions() {
        std::vector<RefSolution> out;
        for (const int2& p : activeOrder)
            if (auto s = MatchAnaliz(p)) out.push_back(*s);
        return out;
    }

    // Exchanges the chips only, blocks stay. A second call with the same positions undoes the
    // first, which FindMoves relies on. With an inactive slot or a missing chip it does nothing.
    void AnalizSwap(int2 from, int2 to) {
        if (!InActive(from) || !InActive(to)) return;
        RefSlot& a = all.at(from);
        RefSlot& b = all.at(to);
        if (a.chip && b.chip) std::swap(a.chip, b.chip);
    }

    std::vector<RefMove> FindMoves() {
        std::vector<RefMove> out;
        // Right and Top reach each neighbouring pair once; the other two sides would list it again
        // in reverse. All moves to the right come before all moves up.
        for (Side side : {Side::Right, Side::Top})
            for (const int2& sp : activeOrder) {
                const int2 np = sp + side;
                const RefSlot* n = Item(np);
                if (!n) continue;
                const RefSlot* s = Item(sp);
                if (s->block || n->block || !s->chip || !n->chip || !n->active) continue;
                RefMove move;
                move.from = sp;
                move.to = np;
                // Tested before the colours are compared, so a listed pair is a move even when
                // both chips have the same colour. Its contents are the two cells as they stand,
                // without a swap.
                if (IsMix(s->chip->kind, n->chip->kind)) {
                    move.potencial = 1000;
                    RefSolution mix;
                    mix.contents = {sp, np};
                    mix.count = 2;
                    mix.potential = 2;
                    mix.x = sp.x;
                    mix.y = sp.y;
                    move.solution = mix;
                    out.push_back(move);
                    continue;
                }
                // Exchanging equal colours would leave every match as it was.
                if (s->chip->colored && n->chip->colored && s->chip->color == n->chip->color) continue;
                AnalizSwap(sp, np);
                auto a = MatchAnaliz(sp);
                auto b = MatchAnaliz(np);
                // Both ends count: a match of 3 at one and of 4 at the other give 7, while the
                // solution kept is the larger one. On a tie it is the one at the move's far end.
                move.potencial = (a ? a->potential : 0) + (b ? b->potential : 0);
                if (a && b) {
                    move.solution = a->potential > b->potential ? a : b;
                } else {
                    move.solution = a ? a : b;
                }
                // Has to come before the next candidate, which must start from the untouched
                // board.
                AnalizSwap(sp, np);
                if (move.potencial > 0) out.push_back(move);
            }
        return out;
    }

    // The same slots as a MatchBoard: current colours, chips, active cells, mix kinds.
    void Fill(MatchBoard& board) const {
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true;
        for (const auto& [p, _] : all) {
            // The first position seeds all four bounds, so a board that lies away from the origin
            // is not stretched to include 0, 0.
            if (first) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                first = false;
            }
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        // Both edges are inside, hence the + 1: x from 2 to 5 is 4 cells wide.
        board.Reset({{minX, minY}, {maxX - minX + 1, maxY - minY + 1}});
        board.SetSquares(squares);
        // Kinds are numbered from 1 as they turn up in the mixes; 0 is left for chips that no mix
        // names.
        std::map<std::string, uint16_t> kinds;
        for (const auto& [a, b] : mixes)
            for (const std::string& k : {a, b})
                if (!kinds.count(k)) kinds.emplace(k, static_cast<uint16_t>(kinds.size() + 1));
        std::vector<std::pair<uint16_t, uint16_t>> pairs;
        for (const auto& [a, b] : mixes)
            pairs.emplace_back(kinds.at(a), kinds.at(b));
        board.SetMixPairs(pairs);
        for (const auto& [p, slot] : all) {
            MatchBoard::SlotState st;
            st.active = slot.active;
            // A chip under a block is reported as no chip, since FindMoves will not move it, while
            // the colour below still comes from the block.
            st.chip = slot.chip && !slot.block;
            const RefContent* c = slot.current();
            st.color = c && c->colored ? c->color : ItemColor::Uncolored;
            if (st.chip) {
                auto k = kinds.find(slot.chip->kind);
                st.kind = k == kinds.end() ? 0 : k->second;
            }
            board.Place(p, st);
        }
        for (const int2& p : activeOrder)
            board.AddToOrder(board.Index(p));
    }
};

// A solution's figures (all but its contents) in the reference's terms, from the fast search's
// answer or the rule's.
template <class Found> RefSolution RefFigures(const Found& s) {
    // Contents stay empty here because the two sources hold them differently: cell indices in one,
    // live contents in the other. The caller fills them in.
    RefSolution r;
    r.count = s.count;
    r.potential = s.potential;
    r.color = s.color;
    r.x = s.x;
    r.y = s.y;
    r.vertical = s.vertical;
    r.horizontal = s.horizontal;
    r.square = s.square;
    return r;
}

// The fast search's answers in the reference's terms.
inline RefSolution ToRef(const MatchBoard& board, const BoardSolution& s, std::span<const uint32_t> cells) {
    RefSolution r = RefFigures(s);
    for (uint32_t c : cells)
        r.contents.push_back(board.Position(static_cast<int>(c)));
    return r;
}

inline std::vector<RefSolution> ToRef(const MatchBoard& board, const SolutionList& list) {
    std::vector<RefSolution> out;
    for (const BoardSolution& s : list.items)
        out.push_back(ToRef(board, s, list.Contents(s)));
    return out;
}

inline std::vector<RefMove> ToRef(const MatchBoard& board, const MoveList& list) {
    std::vector<RefMove> out;
    for (const BoardMove& m : list.items) {
        RefMove r;
        r.from = board.Position(m.from);
        r.to = board.Position(m.to);
        r.potencial = m.potencial;
        // Without a solution the optional stays empty, which does not compare equal to a solution
        // with zero figures.
        if (m.hasSolution) r.solution = ToRef(board, m.solution, list.Contents(m.solution));
        out.push_back(r);
    }
    return out;
}

} // namespace swap_reference
