/*
 * Keeps two bombs and their mix by prototype name: Read only copies the names from a node, and the
 * prefabs are looked up on each call of refPair or mixPrototype.
 */
#include "core/rules/BombMix.h"

#include "core/content/Content.h"
#include "core/content/IChip.h"
#include "core/content/PrototypeData.h"

namespace Tessal::GameCore {

Pair<engine::Ref<IChip>> BombMix::refPair() const {
    return {Content::GetPrefab<IChip>(firstBomb), Content::GetPrefab<IChip>(secondBomb)};
}

engine::Ref<ILiveContent> BombMix::mixPrototype() const {
    return Content::GetPrefab(mix);
}

BombMix BombMix::Read(const PrototypeNode& node) {
    return {node.String("firstBomb"), node.String("secondBomb"), node.String("mix")};
}

} // namespace Tessal::GameCore
