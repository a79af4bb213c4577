/*
 * Makes the kit's content kinds known in one call: each Register line ties a C++ class to a text
 * name, and the last three calls hand over to registration functions kept with other parts of the
 * kit.
 */
#include "core/AntiGravitation.h"
#include "core/ContentKinds.h"
#include "core/DeepLevelEdges.h"
#include "core/KitChipPhysics.h"
#include "core/PresentationParts.h"
#include "core/SimpleChip.h"
#include "core/Slot.h"
#include "core/SlotGenerator.h"
#include "core/SlotGeneratorExtended.h"
#include "core/SlotRenderer.h"
#include "core/contents/BombKinds.h"
#include "core/rules/MatchThreeSwapRule.h"

namespace Tessal::GameCore {

void RegisterKitContentKinds() {
    // The name is a literal separate from the class, so renaming the class leaves the registered
    // name as it was.
    ContentKinds::Register<Slot>("Slot");
    ContentKinds::Register<SimpleChip>("SimpleChip");
    ContentKinds::Register<SlotGenerator>("SlotGenerator");
    ContentKinds::Register<SlotGeneratorExtended>("SlotGeneratorExtended");
    ContentKinds::Register<SlotRenderer>("SlotRenderer");
    ContentKinds::Register<DeepLevelEdges>("DeepLevelEdges");
    ContentKinds::Register<AntiGravitation>("AntiGravitation");
    ContentKinds::Register<MatchThreeSwapRule>("MatchThreeSwapRule");
    RegisterKitChipPhysics();
    RegisterEffectKinds();
    RegisterBombKinds();
}

} // namespace Tessal::GameCore
