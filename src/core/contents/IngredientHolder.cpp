/*
 * Accepts a goal by the interface it implements, so any ingredients target fits, whatever its
 * class.
 */
#include "core/contents/IngredientHolder.h"

#include "core/contents/IIngredientsTarget.h"
#include "core/level/ILevelGoal.h"

namespace Tessal::GameCore {

bool IngredientHolder::IsCompatibleWithGoal(const ILevelGoal& goal) const {
    return dynamic_cast<const IIngredientsTarget*>(&goal) != nullptr;
}

} // namespace Tessal::GameCore
