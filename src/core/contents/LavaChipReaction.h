#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// Lava creeps: after a move in which no lava was broken, one chip beside the lava turns to lava.
class LavaChipReaction : public Reaction {
public:
    int GetPriority() const override { return 0; }
    ReactionType GetReactionType() const override { return ReactionType::Move; }
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
