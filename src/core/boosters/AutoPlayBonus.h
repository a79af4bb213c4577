#pragma once

#include "core/boosters/BonusMoves.h"
#include "core/content/CompleteBonus.h"
#include "core/content/ILevelRuleExclusive.h"

#include <optional>

namespace Tessal::GameCore {

// A completion bonus for the swap rule: the game plays the moves left itself, ten times as fast,
// each time the move that makes the most. With no move even after a reshuffle, the moves left are
// cashed in for points instead. The game's speed is given back when the bonus is over.
class AutoPlayBonus : public CompleteBonus, public ILevelRuleExclusive {
public:
    static constexpr double kTimeScale = 10;
    static constexpr int kCashInPoints = 10;
    static constexpr double kCashInPause = 0.1;
    // Frames the bonus waits for destructions to end before it plays on regardless.
    static constexpr int kMostLockedFrames = 600;
    // Reshuffles tried in one run before the moves are cashed in.
    static constexpr int kMostShuffles = 3;

    BonusMoves moves;

    bool IsCompatibleWith(const LevelRule& rule) const override;
    // No move left; the game's speed is given back then.
    bool IsComplete() override;
    engine::Routine Logic() override;
    void OnKill() override;

    bool speeding() const { return previousScale_.has_value(); }

private:
    engine::Routine CashIn();
    void RestoreTimeScale();

    std::optional<double> previousScale_;
};

} // namespace Tessal::GameCore
