#pragma once

#include "core/base/int2.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

class MatchThreeSwapRule;
class MatchClickRule;
class MatchChainRule;

// What the autoplay's finger does for one move: it presses on the first cell, passes through the
// others one frame each, and lets go. A swap is two cells, a tap one, a path its cells in order.
struct Gesture {
    std::vector<int2> cells;
    // How the rule's best move was scored (for choosing among rules' candidates, and for reports).
    int value = 0;
};

// Gestures the rule refused since its last move, by first and last cell: not tried again before
// a move is made.
using RefusedGestures = std::vector<std::pair<int2, int2>>;

// The best move of each rule, ties drawn by `random`; none when the rule offers nothing left.
std::optional<Gesture> ChooseSwap(MatchThreeSwapRule& rule, const RefusedGestures& refused,
                                  engine::Random& random);
// The biggest group (a bomb counts as a group of six), tapped on a plain chip of it.
std::optional<Gesture> ChooseTap(MatchClickRule& rule, const RefusedGestures& refused,
                                 engine::Random& random);
// The longest path up to the rule's full length, found by a bounded search from every cell.
std::optional<Gesture> ChoosePath(MatchChainRule& rule, const RefusedGestures& refused,
                                  engine::Random& random);

} // namespace Tessal::GameCore
