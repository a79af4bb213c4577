#include "core/contents/BombKinds.h"

#include "core/ContentKinds.h"
#include "core/contents/CrossBomb.h"
#include "core/contents/LineExplosionEffect.h"
#include "core/contents/SimpleBomb.h"

namespace Tessal::GameCore {

void RegisterBombKinds() {
    ContentKinds::Register<SimpleBomb>("SimpleBomb");
    ContentKinds::Register<CrossBomb>("CrossBomb");
    ContentKinds::Register<LineExplosionEffect>("LineExplosionEffect");
}

} // namespace Tessal::GameCore
