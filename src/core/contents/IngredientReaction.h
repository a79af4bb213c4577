#pragma once

#include "core/session/Reaction.h"

namespace Tessal::GameCore {

// Collects the ingredients that stand on exits, lets the field fall and looks again, until no
// ingredient it can collect is left on an exit.
class IngredientReaction : public Reaction {
public:
    static constexpr double kAfterCollectSeconds = 1.0;

    int GetPriority() const override { return -100; }
    ReactionType GetReactionType() const override { return ReactionType::Match; }
    // Only where a level has exits: without one no ingredient is ever collected, and every turn of
    // every other level would pay for one more reaction pass.
    bool IsSuitable() const override;
    engine::Producer<ReactionResult> React() override;
};

} // namespace Tessal::GameCore
