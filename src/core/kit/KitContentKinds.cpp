/*
 * Registers content types under their kind names: directly for slots, the simple chip, generators,
 * field parts and the swap rule, and through grouped calls for chip physics, effects and bombs.
 */
#include "core/content/ContentKinds.h"
#include "core/content/Slot.h"
#include "core/contents/BombKinds.h"
#include "core/contents/SimpleChip.h"
#include "core/field/AntiGravitation.h"
#include "core/field/DeepLevelEdges.h"
#include "core/field/SlotGenerator.h"
#include "core/field/SlotGeneratorExtended.h"
#include "core/field/SlotRenderer.h"
#include "core/motion/KitChipPhysics.h"
#include "core/presentation/PresentationParts.h"
#include "core/rules/MatchThreeSwapRule.h"

namespace Tessal::GameCore {

void RegisterKitContentKinds() {
    // The name is a string of its own, so renaming a class does not rename its kind; the two are
    // changed separately.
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
