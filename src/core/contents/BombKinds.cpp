/*
 * Registers the special chips, mixes and effects with ContentKinds, each C++ type under a string
 * name. The string is a key separate from the type: renaming a class leaves it unchanged, and data
 * that refers to a kind by name depends on the string staying the same. A new type of this family
 * needs its own line here.
 */
#include "core/contents/BombKinds.h"

#include "core/content/ContentKinds.h"
#include "core/contents/BigExplosionMix.h"
#include "core/contents/ColoredNodeBomb.h"
#include "core/contents/CrossBomb.h"
#include "core/contents/CrossExplosionMix.h"
#include "core/contents/CrossGrayBomb.h"
#include "core/contents/GrayBomb.h"
#include "core/contents/IMixableChipMix.h"
#include "core/contents/LineExplosionEffect.h"
#include "core/contents/NodeBomb.h"
#include "core/contents/NodeEffect.h"
#include "core/contents/NodeGrayBomb.h"
#include "core/contents/RocketChip.h"
#include "core/contents/RocketChipStackCleaner.h"
#include "core/contents/SimpleBomb.h"
#include "core/contents/StrikeEffect.h"

namespace Tessal::GameCore {

void RegisterBombKinds() {
    ContentKinds::Register<SimpleBomb>("SimpleBomb");
    ContentKinds::Register<CrossBomb>("CrossBomb");
    ContentKinds::Register<NodeBomb>("NodeBomb");
    ContentKinds::Register<ColoredNodeBomb>("ColoredNodeBomb");
    ContentKinds::Register<NodeGrayBomb>("NodeGrayBomb");
    ContentKinds::Register<GrayBomb>("GrayBomb");
    ContentKinds::Register<CrossGrayBomb>("CrossGrayBomb");
    ContentKinds::Register<RocketChip>("RocketChip");
    ContentKinds::Register<IMixableChipMix>("IMixableChipMix");
    ContentKinds::Register<BigExplosionMix>("BigExplosionMix");
    ContentKinds::Register<CrossExplosionMix>("CrossExplosionMix");
    ContentKinds::Register<LineExplosionEffect>("LineExplosionEffect");
    ContentKinds::Register<StrikeEffect>("StrikeEffect");
    ContentKinds::Register<NodeEffect>("NodeEffect");
    // A reaction rather than slot content, so it is registered through Reaction and not through
    // ContentKinds like the lines above.
    Reaction::RegisterKind<RocketChipStackCleaner>("RocketChipStackCleaner");
}

} // namespace Tessal::GameCore
