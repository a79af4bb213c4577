/*
 * Registers seven goal classes and the collection effect under string keys, one call each.
 */
#include "core/contents/GoalKinds.h"

#include "core/content/ContentKinds.h"
#include "core/contents/CollectionEffect.h"
#include "core/contents/CollectionGoal.h"
#include "core/contents/ColorCollectionGoal.h"
#include "core/contents/FloodGoal.h"
#include "core/contents/GummyBearGoal.h"
#include "core/contents/IngredientsGoal.h"
#include "core/contents/StarsGoal.h"
#include "core/contents/TimerGoal.h"

namespace Tessal::GameCore {

// Each key repeats its class name as plain text, which the compiler does not compare with the type
// beside it: renaming a class leaves its key unchanged, and data using that key with it.
void RegisterGoalKinds() {
    ContentKinds::Register<CollectionEffect>("CollectionEffect");
    ContentKinds::Register<CollectionGoal>("CollectionGoal");
    ContentKinds::Register<ColorCollectionGoal>("ColorCollectionGoal");
    ContentKinds::Register<FloodGoal>("FloodGoal");
    ContentKinds::Register<GummyBearGoal>("GummyBearGoal");
    ContentKinds::Register<IngredientsGoal>("IngredientsGoal");
    ContentKinds::Register<StarsGoal>("StarsGoal");
    ContentKinds::Register<TimerGoal>("TimerGoal");
}

} // namespace Tessal::GameCore
