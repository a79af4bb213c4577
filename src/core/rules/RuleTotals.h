#pragma once

#include <cstdint>

namespace Tessal::GameCore {

// What a match rule did over its life, for the autoplay's report. Each rule counts what it has:
// a tap rule's "solution" is a cleared group, a path rule's a cleared path.
struct RuleTotals {
    int moves = 0;
    int failedSwaps = 0;
    int solutions = 0;
    int specialChips = 0;
    int mixes = 0;
    // Boards found without a move at the start or after a turn (each is reshuffled).
    int reshuffles = 0;

    // Counts a board found without a move. The loop asks once before it reshuffles, and the
    // reshuffle asks again after each attempt, all in one frame: the first answer of a frame tells.
    void NoteMovesCheck(bool anyMove, int64_t frame) {
        if (!anyMove && frame != checkedFrame_) ++reshuffles;
        checkedFrame_ = frame;
    }

private:
    int64_t checkedFrame_ = -1;
};

} // namespace Tessal::GameCore
