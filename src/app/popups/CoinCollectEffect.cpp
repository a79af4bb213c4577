#include "app/popups/CoinCollectEffect.h"

#include "app/level/CointMeta.h"
#include "app/sound/SoundManager.h"

namespace Quorvin {

void playCoinCollection(engine::Engine&, const engine::GameObject*, int64_t amount) {
    CointMeta::refreshAll();
    if (amount <= 0) return;
    if (SoundManager* sound = SoundManager::instance()) sound->playCoinCollectShort();
}

} // namespace Quorvin
