#include "core/rules/FieldBoard.h"

#include "core/IBlock.h"
#include "core/IChip.h"
#include "core/IColored.h"
#include "core/ISlotContent.h"
#include "core/Slot.h"
#include "core/rules/BombMix.h"

#include <algorithm>

namespace Tessal::GameCore {

void FieldBoard::SetMixes(const std::vector<BombMix>& mixes) {
    kinds_.clear();
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    const auto kind = [&](const std::string& name) {
        auto [it, added] = kinds_.try_emplace(name, static_cast<uint16_t>(kinds_.size() + 1));
        return it->second;
    };
    for (const BombMix& m : mixes) {
        if (m.firstBomb.empty() || m.secondBomb.empty()) continue;
        const uint16_t first = kind(m.firstBomb);
        pairs.emplace_back(first, kind(m.secondBomb));
    }
    board_.SetMixPairs(std::move(pairs));
}

void FieldBoard::Capture(bool squares) {
    board_.SetSquares(squares);
    if (Slot::all.empty()) {
        board_.Reset({});
        slots_.clear();
        return;
    }
    // The map runs column by column, so x is bounded by its ends; y needs a look at every slot.
    const int minX = Slot::all.begin()->first.x;
    const int maxX = Slot::all.rbegin()->first.x;
    int minY = Slot::all.begin()->first.y, maxY = minY;
    for (const auto& [p, _] : Slot::all) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    board_.Reset({{minX, minY}, {maxX - minX + 1, maxY - minY + 1}});
    slots_.assign(static_cast<size_t>(board_.Index({maxX, maxY}) + 1), nullptr);

    // Both maps share one order and the active one is a part of the whole: walk them together.
    auto active = Slot::allActive.begin();
    const Int2Order before;
    for (const auto& [p, ref] : Slot::all) {
        Slot* slot = ref.get();
        if (!slot) continue;
        while (active != Slot::allActive.end() && before(active->first, p))
            ++active;
        MatchBoard::SlotState state;
        state.active = active != Slot::allActive.end() && active->first == p && active->second;
        ISlotContent* current = slot->GetCurrentContent().get();
        const IChip* chip = slot->chip().get();
        state.chip = chip && !slot->block;
        if (current)
            if (const IColored* c = current->colored()) state.color = c->color();
        if (state.chip && !kinds_.empty())
            if (auto k = kinds_.find(chip->name()); k != kinds_.end()) state.kind = k->second;
        const int cell = board_.Place(p, state);
        slots_[static_cast<size_t>(cell)] = slot;
    }
    for (const auto& [p, ref] : Slot::allActive) {
        const int cell = board_.Index(p);
        if (cell >= 0 && ref && slots_[static_cast<size_t>(cell)] == ref.get()) board_.AddToOrder(cell);
    }
}

Slot* FieldBoard::SlotAt(int cell) const {
    return cell >= 0 && static_cast<size_t>(cell) < slots_.size() ? slots_[static_cast<size_t>(cell)]
                                                                  : nullptr;
}

int FieldBoard::CellOf(const Slot& slot) const {
    const int cell = board_.Index(slot.position);
    return SlotAt(cell) == &slot ? cell : -1;
}

Solution FieldBoard::ToSolution(const BoardSolution& found, std::span<const uint32_t> cells, int swappedA,
                                int swappedB) const {
    Solution s;
    s.count = found.count;
    s.potential = found.potential;
    s.color = found.color;
    s.x = found.x;
    s.y = found.y;
    s.vertical = found.vertical;
    s.horizontal = found.horizontal;
    s.square = found.square;
    s.contents.reserve(cells.size());
    for (uint32_t cell : cells) {
        // A move's solution is found with the two chips exchanged: each stands in the other's slot.
        int from = static_cast<int>(cell);
        if (from == swappedA) {
            from = swappedB;
        } else if (from == swappedB) {
            from = swappedA;
        }
        if (Slot* slot = SlotAt(from)) s.contents.push_back(slot->GetCurrentContent());
    }
    return s;
}

std::vector<Solution> FieldBoard::ToSolutions(const SolutionList& list) const {
    std::vector<Solution> out;
    out.reserve(list.size());
    for (const BoardSolution& s : list.items)
        out.push_back(ToSolution(s, list.Contents(s)));
    return out;
}

std::vector<Move> FieldBoard::ToMoves(const MoveList& list) const {
    std::vector<Move> out;
    out.reserve(list.size());
    for (const BoardMove& m : list.items) {
        Move move;
        move.from = board_.Position(m.from);
        move.to = board_.Position(m.to);
        move.potencial = m.potencial;
        if (m.hasSolution)
            move.solution = m.mix ? ToSolution(m.solution, list.Contents(m.solution))
                                  : ToSolution(m.solution, list.Contents(m.solution), m.from, m.to);
        out.push_back(std::move(move));
    }
    return out;
}

} // namespace Tessal::GameCore
