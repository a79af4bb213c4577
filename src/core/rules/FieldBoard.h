#pragma once

#include "core/rules/MatchBoard.h"
#include "core/rules/Move.h"
#include "core/rules/Solution.h"

#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class IChip;
class IColored;
class ISlotContent;
class Slot;
struct BombMix;

// The live field seen as a MatchBoard: captured from Slot::all and Slot::allActive, with the slot
// behind each cell so that the board's answers become solutions and moves of real contents. The
// slot pointers are only good until the field next changes: capture, search and convert within
// one step, never across a wait.
class FieldBoard {
public:
    // Chip kinds named by the mix list get a kind number each; the pairs follow the list.
    void SetMixes(const std::vector<BombMix>& mixes);
    // Reads the field as it is now.
    void Capture(bool squares);

    MatchBoard& board() { return board_; }
    Slot* SlotAt(int cell) const;
    // -1 for a slot outside the captured field.
    int CellOf(const Slot& slot) const;

    // For a move's solution, `swappedA` and `swappedB` are its two cells: the solution was found
    // with their chips exchanged.
    Solution ToSolution(const BoardSolution& found, std::span<const uint32_t> cells, int swappedA = -1,
                        int swappedB = -1) const;
    std::vector<Solution> ToSolutions(const SolutionList& list) const;
    std::vector<Move> ToMoves(const MoveList& list) const;

private:
    // What the board last read of one slot's content, so that a field read again is quick: the
    // content is looked at once (its colour interface, its kind), then only its colour is read.
    struct Seen {
        engine::Ref<Slot> slot;
        int cell = -1;
        engine::Ref<ISlotContent> content;
        const IColored* colored = nullptr;
        uint16_t kind = 0;
    };

    // Whether the slots are still those read last time (same map, every slot alive).
    bool SameSlots() const;
    void ReadSlots();
    ItemColor ColorOf(Seen& seen, ISlotContent* current, const IChip* chip);

    MatchBoard board_;
    std::vector<Slot*> slots_;
    std::vector<Seen> seen_;
    std::map<std::string, uint16_t, std::less<>> kinds_;
};

} // namespace Tessal::GameCore
