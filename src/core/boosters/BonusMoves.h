#pragma once

#include <optional>

namespace Tessal::GameCore {

// The moves a completion bonus plays with. The level's move counter counts the moves made upward
// and never runs out, so a bonus that waited for it to reach 0 would never end: the bonus takes the
// counter's value at its first look as the moves left (at most kMost) and counts every move made
// from then on, its own and the swaps it plays, against them.
class BonusMoves {
public:
    static constexpr int kMost = 100;

    // Never below 0; 0 without a running session.
    int Left();
    // Uses up one move (the session counts it); false, and nothing changes, when none is left.
    bool Burn();

private:
    std::optional<int> start_;
    int budget_ = 0;
    // The counter stopped counting (it is at its end): no move can be told from the next.
    bool stuck_ = false;
};

} // namespace Tessal::GameCore
