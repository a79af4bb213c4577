/*
 * Registers the obstacle contents and their reactions under string names. Contents go through
 * ContentKinds and reactions through Reaction::RegisterKind, so a new class has to be added to the
 * group that fits its base. The function keeps no state of its own and simply runs through both
 * groups once per call.
 */
#include "core/contents/ObstacleKinds.h"

#include "core/content/ContentKinds.h"
#include "core/contents/Dirt.h"
#include "core/contents/Dynamite.h"
#include "core/contents/DynamiteReaction.h"
#include "core/contents/Glass.h"
#include "core/contents/GummyBear.h"
#include "core/contents/Ice.h"
#include "core/contents/IceReaction.h"
#include "core/contents/IngredientChip.h"
#include "core/contents/IngredientHolder.h"
#include "core/contents/IngredientReaction.h"
#include "core/contents/LavaChip.h"
#include "core/contents/LavaChipReaction.h"
#include "core/contents/LifeBuoyChip.h"
#include "core/contents/LockBlock.h"
#include "core/contents/Pearl.h"
#include "core/contents/Sandwich.h"
#include "core/contents/SharedSlotRenderer.h"
#include "core/contents/Shell.h"
#include "core/contents/SodaGoalReaction.h"
#include "core/contents/StoneChip.h"
#include "core/contents/Teleport.h"
#include "core/contents/UndeadBlocker.h"
#include "core/contents/Wall.h"
#include "core/contents/Water.h"
#include "core/contents/WaterReaction.h"

namespace Tessal::GameCore {

// The string is separate from the template argument: renaming a class does not change the name it
// is registered under, and data that uses a name depends on the string staying as it is. A class
// without a line here is not registered by this function, even if its header is included above.
void RegisterObstacleKinds() {
    ContentKinds::Register<Dirt>("Dirt");
    ContentKinds::Register<Dynamite>("Dynamite");
    ContentKinds::Register<Glass>("Glass");
    ContentKinds::Register<GummyBear>("GummyBear");
    ContentKinds::Register<Ice>("Ice");
    ContentKinds::Register<IngredientChip>("IngredientChip");
    ContentKinds::Register<IngredientHolder>("IngredientHolder");
    ContentKinds::Register<LavaChip>("LavaChip");
    ContentKinds::Register<LifeBuoyChip>("LifeBuoyChip");
    ContentKinds::Register<LockBlock>("LockBlock");
    ContentKinds::Register<Pearl>("Pearl");
    ContentKinds::Register<Sandwich>("Sandwich");
    ContentKinds::Register<Shell>("Shell");
    ContentKinds::Register<StoneChip>("StoneChip");
    ContentKinds::Register<Teleport>("Teleport");
    ContentKinds::Register<UndeadBlocker>("UndeadBlocker");
    ContentKinds::Register<Wall>("Wall");
    ContentKinds::Register<Water>("Water");
    // Reactions have their own registration call, so these names are passed to Reaction and not to
    // ContentKinds.
    Reaction::RegisterKind<DynamiteReaction>("DynamiteReaction");
    Reaction::RegisterKind<IceReaction>("IceReaction");
    Reaction::RegisterKind<IngredientReaction>("IngredientReaction");
    Reaction::RegisterKind<LavaChipReaction>("LavaChipReaction");
    Reaction::RegisterKind<SodaGoalReaction>("SodaGoalReaction");
    Reaction::RegisterKind<WaterReaction>("WaterReaction");
}

} // namespace Tessal::GameCore
