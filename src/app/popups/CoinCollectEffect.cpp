#include "app/popups/CoinCollectEffect.h"

#include "app/cash/UIDirectorCoin.h"
#include "app/level/CointMeta.h"
#include "app/sound/SoundManager.h"
#include "engine/GameObject.h"

namespace Quorvin {

void playCoinCollection(engine::Engine&, const engine::GameObject* from, int64_t amount) {
    if (UIDirectorCoin* counter = UIDirectorCoin::instance()) {
        // The coins fly in and count up; the counter's own option plays the sounds.
        const engine::Vec3 start = from ? from->transform().position() : counter->transform().position();
        counter->showCollectingFx(start, amount);
        return;
    }
    CointMeta::refreshAll();
    if (amount <= 0) return;
    if (SoundManager* sound = SoundManager::instance()) sound->playCoinCollectShort();
}

} // namespace Quorvin
