#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// Dynamite counts down once a move; a dynamite at zero blows up and the level's moves are gone, so
// the level is lost at the next move check.
class DynamiteReaction : public Reaction {
public:
    int GetPriority() const override { return 200; }
    ReactionType GetReactionType() const override { return ReactionType::Move; }
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
