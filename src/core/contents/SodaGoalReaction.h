#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// On a flood level, keeps soda chips in play: with none on the board, two plain chips turn to soda.
class SodaGoalReaction : public Reaction {
public:
    static constexpr int kAdded = 2;
    static constexpr double kPauseSeconds = 0.2;

    int GetPriority() const override { return 0; }
    ReactionType GetReactionType() const override { return ReactionType::Move; }
    // Only for a session with a flood goal.
    bool IsSuitable() const override;
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
