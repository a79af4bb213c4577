/*
 * Launches a series of icons towards one point and reports when the last one is done, with the
 * timing and look taken from the option.
 */
#include "app/cash/UIItemCollector.h"

#include "app/cash/IconFlight.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"

#include <memory>

namespace Quorvin {

void UIItemCollector::showCollectingFx(engine::Vec3 worldPos, std::optional<CollectingFxOption> fxOption,
                                       std::function<void()> onComplete) {
    // Delayed launches run after this call has returned, so they share ownership of the option
    // instead of referring to the parameter.
    auto option =
        std::make_shared<const CollectingFxOption>(fxOption ? std::move(*fxOption) : CollectingFxOption{});
    if (option->playSoundCallback) option->playSoundCallback();
    IconFlight flight;
    flight.from = worldPos;
    flight.to = collectingPoint ? collectingPoint : gameObject().Self();
    flight.seconds = option->duration;
    flight.ease = option->movementEase;
    flight.scale = option->itemScale;
    if (option->radiusMultiply != 0 && fxRadius != 0) flight.bounceHeight = option->radiusMultiply * fxRadius;
    flight.bounceSeconds = option->duration / 2;
    flight.destroyDelay = option->destroyDelay;
    // One callback is shared by the copies of the launch lambda; only the flight marked last
    // invokes it.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (int i = 0; i < option->spawnCount; ++i) {
        // Flights take equal time, so the last launched is the last to land: with a spawnCount of
        // 3 that is i == 2, leaving after two intervals.
        const bool last = i == option->spawnCount - 1;
        auto launch = [this, flight, option, done, last] {
            CFxIcon& icon = FlyIcon(*this, transform(), flyingIcon, flight, [done, last] {
                if (last && *done) (*done)();
            });
            if (option->onItemSpawnedCallback) option->onItemSpawnedCallback(icon);
        };
        if (i == 0) {
            launch();
            continue;
        }
        engine::Tweens::Of(*this)
            .DelayedCall(option->spawnInterval * static_cast<float>(i), launch)
            .SetUpdate(engine::TimeMode::Unscaled)
            .SetLink(*this);
    }
}

} // namespace Quorvin
