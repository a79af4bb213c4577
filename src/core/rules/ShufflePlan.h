#pragma once

#include "core/base/ItemColor.h"
#include "core/rules/MatchBoard.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

// Deals the chips of a reshuffle onto their cells so that the board holds no ready match and at
// least one move. It fills the cells one by one, bottom row first, with the colour that has the
// most chips left (a random one among those close to it) and turns back as soon as a cell would
// complete a match or a colour has more chips left than the cells still free can take. So it finds
// an arrangement whenever there is one, within a bound on the work, and proves that there is none
// when the counts cannot fit or every arrangement has been tried.
class ShufflePlan {
public:
    // What a reshuffled chip brings to the board: its colour and its mix kind.
    struct Token {
        ItemColor color = ItemColor::Uncolored;
        uint16_t kind = 0;
        bool operator==(const Token&) const = default;
    };
    enum class Result { Found, Impossible, GaveUp };

    // Colours whose chips left are within this many of the most plentiful one are taken in a
    // random order, so that a reshuffled board looks shuffled.
    static constexpr float kSpread = 3.0f;
    // The placements tried before the plan gives up (a 12 x 12 board needs a few hundred).
    static constexpr int64_t kMaxSteps = 200000;

    // `board`: the field as it is; the listed cells are emptied first and every other content
    // stays. `tokens[i]` is the chip now at `cells[i]`. On Found, `dealt[i]` is the index of the
    // token that goes to `cells[i]`.
    Result Plan(MatchBoard board, std::span<const int> cells, std::span<const Token> tokens,
                engine::Random& random, std::vector<size_t>& dealt);

    // Placements tried by the last Plan.
    int64_t steps() const { return steps_; }

private:
    int64_t steps_ = 0;
};

} // namespace Tessal::GameCore
