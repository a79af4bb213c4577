/*
 * Checks at a fixed interval whether a flying gift could pay, and if so creates one under the
 * local canvas.
 */
#include "app/gifts/FlyingGiftMeta.h"

#include "ads/AdManager.h"
#include "app/gifts/FlyingGift.h"
#include "app/popups/CanvasLocal.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Quorvin {

void FlyingGiftMeta::Start() {
    if (flyingGiftTemplate.empty()) return;
    // A second Start must not leave two timers sending gifts.
    timer_.Stop();
    timer_ = StartRoutine(Every30Seconds(), "FlyingGiftTimer");
}

engine::Routine FlyingGiftMeta::Every30Seconds() {
    for (;;) {
        // The wait comes first, so the earliest gift flies 30 seconds after Start; a check that
        // sends nothing simply waits for the next turn.
        co_await engine::WaitForSeconds(kIntervalSeconds);
        checkAndSend();
    }
}

void FlyingGiftMeta::checkAndSend() {
    // Without a video to play, a press could not pay: no gift flies.
    if (!RdmHelper::isRdmEnabled || !AdManager::isRewardedAdReady(engine())) return;
    engine::Transform* canvas = CanvasLocal::instanceTransform();
    if (!canvas) {
        engine::Log::Warning("flying gift: the screen has no canvas to fly across");
        return;
    }
    FlyingGift::Create(world(), *canvas, flyingGiftTemplate);
}

} // namespace Quorvin
