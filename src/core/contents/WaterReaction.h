#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// Water swallows the chips that stand in it: they shrink away and are gone, without their
// destruction (no points, no goal counts), and the field falls.
class WaterReaction : public Reaction {
public:
    static constexpr double kShrinkSeconds = 0.6;
    // The longest wait for the wave effect: a wave that loops or never ends must not hold the turn.
    static constexpr double kWaveWaitSeconds = 2.0;

    int GetPriority() const override { return -50; }
    ReactionType GetReactionType() const override { return ReactionType::Move; }
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
