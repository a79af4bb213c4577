#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// Ice creeps: after a move in which no ice broke, one chip beside the ice is frozen.
class IceReaction : public Reaction {
public:
    int GetPriority() const override { return 1; }
    ReactionType GetReactionType() const override { return ReactionType::Move; }
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
