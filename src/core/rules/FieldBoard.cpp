/*
 * Translates between the live field and a MatchBoard. SetMixes numbers the chip kinds, Capture
 * copies each slot's state into its board cell, and after a search the To... methods turn cell
 * numbers back into slot contents and positions. The slot list is rebuilt only when SameSlots
 * refuses the old one; otherwise a capture reuses it along with what was last learned about each
 * content.
 */
#include "core/rules/FieldBoard.h"

#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/rules/BombMix.h"

#include <algorithm>

namespace Tessal::GameCore {

void FieldBoard::SetMixes(const std::vector<BombMix>& mixes) {
    kinds_.clear();
    // Cached kind numbers belong to the old table. An empty seen_ makes SameSlots fail, so the
    // next Capture starts afresh.
    seen_.clear(); // kinds are read again
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    const auto kind = [&](const std::string& name) {
        // The first name gets 1 and the next new one 2, which leaves 0 to mean a chip outside the
        // mix list. A repeated name keeps its number.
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

bool FieldBoard::SameSlots() const {
    if (seen_.size() != Slot::all.size() || seen_.empty()) return false;
    for (const Seen& s : seen_)
        if (!s.slot) return false;
    return true;
}

void FieldBoard::ReadSlots() {
    seen_.clear();
    slots_.clear();
    if (Slot::all.empty()) {
        board_.Reset({});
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
    // Both ends count, hence the + 1: x from -2 to 3 makes a width of 6.
    board_.Reset({{minX, minY}, {maxX - minX + 1, maxY - minY + 1}});
    // Sized by the index of the far corner. Places in the rectangle that have no slot stay null,
    // and SlotAt hands that null on.
    slots_.assign(static_cast<size_t>(board_.Index({maxX, maxY}) + 1), nullptr);
    seen_.reserve(Slot::all.size());
    for (const auto& [p, ref] : Slot::all) {
        Seen s;
        s.slot = ref;
        s.cell = board_.Index(p);
        if (ref) slots_[static_cast<size_t>(s.cell)] = ref.get();
        seen_.push_back(std::move(s));
    }
}

ItemColor FieldBoard::ColorOf(Seen& seen, ISlotContent* current, const IChip* chip) {
    if (!current) return ItemColor::Uncolored;
    // The cache is keyed by the content object. Its interface and kind are looked up once, but the
    // colour is fetched on each call because it may change while the object stays.
    if (seen.content.get() != current) {
        seen.content = current->Self<ISlotContent>();
        seen.colored = current->colored();
        seen.kind = 0;
        if (chip && !kinds_.empty())
            if (auto k = kinds_.find(chip->name()); k != kinds_.end()) seen.kind = k->second;
    }
    return seen.colored ? seen.colored->color() : ItemColor::Uncolored;
}

void FieldBoard::Capture(bool squares) {
    board_.SetSquares(squares);
    if (!SameSlots()) ReadSlots();
    // The order is built anew in each capture, since a slot can become active or inactive while
    // the slot list stays the same.
    board_.ClearOrder();
    // The active slots come in the map's order too: they are the slots of the active window.
    for (Seen& s : seen_) {
        Slot* slot = s.slot.get();
        if (!slot) continue;
        MatchBoard::SlotState state;
        state.active = slot->isActiveSlot;
        const IChip* chip = slot->chip().get();
        // A block hides the chip beneath it: the cell takes the block's colour and does not count
        // as a chip. The casts give both branches one pointer type.
        ISlotContent* current = slot->block ? static_cast<ISlotContent*>(slot->block.get())
                                            : static_cast<ISlotContent*>(slot->chip().get());
        state.chip = chip && !slot->block;
        state.color = ColorOf(s, current, state.chip ? chip : nullptr);
        // ColorOf returns early for an empty slot and leaves the old kind in the cache, so it must
        // not be copied unless a chip is there.
        state.kind = state.chip ? s.kind : 0;
        board_.PlaceAt(s.cell, state);
        if (state.active) board_.AddToOrder(s.cell);
    }
}

Slot* FieldBoard::SlotAt(int cell) const {
    return cell >= 0 && static_cast<size_t>(cell) < slots_.size() ? slots_[static_cast<size_t>(cell)]
                                                                  : nullptr;
}

int FieldBoard::CellOf(const Slot& slot) const {
    const int cell = board_.Index(slot.position);
    // An index alone does not prove that the slot was captured; the cell must hold this very
    // object.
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
        // If cells 4 and 5 were exchanged, a solution over 5, 6, 7 takes its contents from slots
        // 4, 6, 7, because the live chips have not moved. The default -1 matches no valid cell.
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
        // A mix is read with the chips where they stand, so its two cells are not passed on. A
        // move without a solution keeps the default one.
        if (m.hasSolution)
            move.solution = m.mix ? ToSolution(m.solution, list.Contents(m.solution))
                                  : ToSolution(m.solution, list.Contents(m.solution), m.from, m.to);
        out.push_back(std::move(move));
    }
    return out;
}

} // namespace Tessal::GameCore
