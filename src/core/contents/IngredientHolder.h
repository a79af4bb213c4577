#pragma once

#include "core/content/ISlotModifier.h"
#include "core/contents/IGoalExclusive.h"

namespace Tessal::GameCore {

// The exit of the ingredients: an ingredient standing on it is collected by the ingredient reaction.
class IngredientHolder : public ISlotModifier, public IGoalExclusive {
public:
    bool IsCompatibleWithGoal(const ILevelGoal& goal) const override;

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore
