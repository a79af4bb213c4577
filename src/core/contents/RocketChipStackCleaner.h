#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// Frees the slots rockets were flying to, once per reaction pass, so that a rocket that never
// landed does not keep a slot out of reach for good.
class RocketChipStackCleaner : public Reaction {
public:
    int GetPriority() const override { return 0; }
    ReactionType GetReactionType() const override { return ReactionType::Match; }
    // Only when some slot is held.
    bool IsSuitable() const override;
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
