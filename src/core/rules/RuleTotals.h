#pragma once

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
};

} // namespace Tessal::GameCore
