#pragma once

#include "core/base/ItemColor.h"
#include "core/base/area.h"
#include "core/base/int2.h"
#include "core/rules/BoardSolution.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tessal::GameCore {

// The swap rule's view of a field, compact enough to search every move many times a frame: per
// cell the colour of its current content, whether it is inside the active window and whether that
// content is a swappable chip, plus per colour a bit mask of the cells that match it, by rows and
// by columns. The masks answer "is there a match here" in a handful of operations; only the cells
// that answer yes are walked to list their contents.
//
// Cells are indices into a grid padded by two cells on every side, so every neighbour a search
// looks at exists and the padding stops every walk. Fields wider or taller than `kMaskSide` cells
// are searched by walking alone.
class MatchBoard {
public:
    static constexpr int kMaskSide = 60;

    // What the search needs of one slot.
    struct SlotState {
        bool active = true;
        // The current content is a chip: the slot has a chip and no block.
        bool chip = false;
        // The current content's colour; Uncolored when it has none (or is not coloured at all).
        ItemColor color = ItemColor::Uncolored;
        // Non-zero for chip kinds that may mix with another; pairs listed by SetMixPairs.
        uint16_t kind = 0;
    };

    // An empty board over `bounds`: no cell has a slot yet, nothing is in the order.
    void Reset(const area& bounds);
    // A slot at `p`, which must lie inside the bounds. Returns its cell, or -1 outside them.
    int Place(int2 p, const SlotState& state);
    // The same for a cell of this board, with or without a slot so far; placing a slot the same
    // way again changes nothing and costs little.
    void PlaceAt(int cell, const SlotState& state);
    // The order in which searches visit the active slots (the field's map order).
    void AddToOrder(int cell) { order_.push_back(cell); }
    void ClearOrder() { order_.clear(); }
    const std::vector<int>& order() const { return order_; }

    void SetSquares(bool on) { squares_ = on; }
    bool squares() const { return squares_; }
    // Unordered pairs of kinds that mix when swapped.
    void SetMixPairs(std::vector<std::pair<uint16_t, uint16_t>> pairs) { mixPairs_ = std::move(pairs); }
    bool IsMixPair(uint16_t a, uint16_t b) const;

    // -1 outside the bounds.
    int Index(int2 p) const;
    int2 Position(int cell) const;
    bool HasSlot(int cell) const { return flags_[static_cast<size_t>(cell)] & kExists; }
    bool IsActive(int cell) const { return flags_[static_cast<size_t>(cell)] & kActive; }
    bool IsChip(int cell) const { return flags_[static_cast<size_t>(cell)] & kChip; }
    uint16_t Kind(int cell) const { return kind_[static_cast<size_t>(cell)]; }
    // The colour class of the cell's content: its colour when physical or Universal, else Uncolored.
    ItemColor Color(int cell) const;
    // The cell one step to `side`'s neighbour for straight sides.
    int Step(int cell, int dx, int dy) const { return cell + dx + dy * stride_; }
    bool usesMasks() const { return masks_; }
    // Searches by walking only, as for a field too large for the masks (tests compare both).
    void DisableMasks();

    // The matches that pass through `cell`; appends one solution when there are any.
    bool Analyse(int cell, SolutionList& out);
    // Analyse of every cell of the order, in order.
    void FindSolutions(SolutionList& out);
    bool AnySolution();
    // Every swap of two neighbouring chips that makes a match or a mix: first all swaps towards the
    // right in order, then all swaps upwards.
    void FindMoves(MoveList& out);
    // Exchanges the chips of two active chip cells; anything else is left as it is.
    void Swap(int a, int b);

private:
    enum : uint8_t { kExists = 1, kActive = 2, kChip = 4 };

    // The runs of matching contents from a cell on each straight side, and which of the four
    // squares through it (bits: right-top, top-left, left-bottom, bottom-right) match.
    struct Shape {
        // Small enough to travel in a register.
        uint8_t right = 0, top = 0, left = 0, bottom = 0;
        uint8_t squares = 0;
        bool Any() const { return right + left > 1 || top + bottom > 1 || squares != 0; }
    };

    // The shape of `cell` holding colour `c`; `excluded` (a straight neighbour, or -1) counts as
    // holding a colour that does not match `c`.
    Shape ShapeOf(int cell, uint8_t c, int excluded) const;
    Shape MaskShape(int cell, uint8_t c, int excluded) const;
    Shape WalkShape(int cell, uint8_t c, int excluded) const;
    static int Count(const Shape& shape);
    // Writes the contents of the solution of `shape` to `cells` and the rest of it to `out`.
    void Emit(int cell, uint8_t c, const Shape& shape, int count, std::vector<uint32_t>& cells,
              BoardSolution& out) const;
    bool AnalyseUniversal(int cell, SolutionList& out);
    void AddMix(int s, int n, MoveList& out) const;
    enum : unsigned { kFromSide = 1, kToSide = 2 };
    // The move of swapping s with its neighbour n, when it is one; only the sides listed can match.
    void AddMove(int s, int n, unsigned sides, MoveList& out);
    void PairsToTry(const uint64_t* planes, int lines, int l);
    void MarkSolutionCells();
    // A swap with a universal chip in it: made for real, analysed, undone.
    void AddUniversalMove(int s, int n, MoveList& out);
    void Refresh(int cell);

    int minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
    int stride_ = 0, rows_ = 0;
    bool masks_ = false;
    bool squares_ = true;
    std::vector<uint8_t> code_;  // colour class of the content, whether active or not
    std::vector<uint8_t> live_;  // the same for active cells; nothing matches elsewhere
    std::vector<uint8_t> flags_; // kExists, kActive, kChip
    std::vector<uint16_t> kind_;
    std::vector<uint16_t> planes_;      // the planes each cell is in
    std::vector<uint8_t> column_, row_; // padded coordinates of each cell, for the masks
    std::vector<uint64_t> rowMask_;     // [plane][padded row] -> bits by padded column
    std::vector<uint64_t> colMask_;     // [plane][padded column] -> bits by padded row
    std::vector<uint64_t> lineScratch_;
    std::vector<uint64_t> fromSide_, toSide_; // per line: pairs that match at their first / second cell
    std::array<int, 6> colorCount_{};         // active contents of each real colour
    std::vector<int> order_;
    std::vector<std::pair<uint16_t, uint16_t>> mixPairs_;
    SolutionList scratch_; // the tries of a universal chip
    SolutionList pair_;    // the two analyses of one move
};

} // namespace Tessal::GameCore
