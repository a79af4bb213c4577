#pragma once

#include "core/content/IChip.h"
#include "core/content/IDestroyable.h"
#include "core/content/IGeneratedWithCondition.h"
#include "core/contents/IGoalExclusive.h"

namespace Tessal::GameCore {

// An uncoloured chip that never matches and takes no hit anywhere but on an exit (an ingredient
// holder), where the ingredient reaction collects it.
class IngredientChip : public IChip,
                       public IDestroyable,
                       public IGeneratedWithCondition,
                       public IGoalExclusive {
public:
    // Below this uniform draw a generator makes no ingredient.
    static constexpr float kGenerationThreshold = 0.4f;
    // The match counter at the last collection; none is made again in that same move.
    static inline int lastDestroyDate = 0;

    int destroyReward() const override { return 1; }
    int Hit(const HitContext& hitContext) override;
    engine::Routine Destroying() override;
    bool GenerationCondition() override;
    bool IsCompatibleWithGoal(const ILevelGoal& goal) const override;

    // The slot holds an exit.
    bool OnExit() const;

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore
