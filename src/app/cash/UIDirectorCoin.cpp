/*
 * Shows the coin total and animates coins flying into it. CoinHelper::coins must already include
 * the credited amount when showCollectingFx is called, because the count runs from that total
 * minus the amount. The count and the flights are separate unscaled tweens, timed from the same
 * option so that the number moves while coins land. The callback follows the end of the count,
 * after refreshAll, and not the landing of a particular coin.
 */
#include "app/cash/UIDirectorCoin.h"

#include "app/cash/CounterText.h"
#include "app/cash/IconFlight.h"
#include "app/popups/CanvasGlobal.h"
#include "app/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"

#include <cmath>

namespace Quorvin {

CollectingFxOption UIDirectorCoin::defaultCollectingFxOption() {
    CollectingFxOption option;
    option.itemScale = 1;
    option.spawnCount = 30;
    option.spawnInterval = 0.05f;
    option.duration = 1;
    option.radiusMultiply = 1;
    option.destroyDelay = 0.15f;
    option.playSoundCallback = [] {
        if (SoundManager* sound = SoundManager::instance()) {
            sound->playCoinFlyOutIn();
            sound->playCoinExplode();
        }
    };
    return option;
}

void UIDirectorCoin::OnEnable() {
    InstanceStack<UIDirectorCoin>::OnEnable();
    refresh();
}

void UIDirectorCoin::refresh() {
    updateUIText(CoinHelper::coins);
}

void UIDirectorCoin::updateUIText(int64_t coins) {
    if (textValueUI) textValueUI->SetText(coinCounterText(coins, shorteningThreshold));
}

void UIDirectorCoin::onClick() {
    CanvasGlobal::showPopupShopCoin();
}

void UIDirectorCoin::showCollectingFx(engine::Vec3 worldPos, int64_t amount, std::function<void()> onComplete,
                                      std::optional<CollectingFxOption> fxOption) {
    // A caller's option replaces the default whole, its sound callback included; the two are not
    // merged field by field.
    const CollectingFxOption option = fxOption ? std::move(*fxOption) : defaultCollectingFxOption();
    if (option.playSoundCallback) option.playSoundCallback();
    engine::TweenManager& tweens = engine::Tweens::Of(*this);
    const int64_t coins = CoinHelper::coins;
    const double from = static_cast<double>(coins - amount);
    count_.Kill();
    // The number waits at its old value for the coins, rather than showing the new balance early.
    updateUIText(coins - amount);
    // The tween runs on doubles, so each step is rounded to a whole coin. With the defaults it
    // waits 1 s, then runs 30 * 0.05 = 1.5 s and ends at 2.5 s, just after the last coin, which
    // leaves at 29 * 0.05 = 1.45 s and lands at 2.45 s.
    count_ = tweens
                 .FromTo<double>([this](double v) { updateUIText(static_cast<int64_t>(std::llround(v))); },
                                 from, static_cast<double>(coins),
                                 option.spawnInterval * static_cast<float>(option.spawnCount))
                 .SetDelay(option.duration)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(engine::TimeMode::Unscaled)
                 .SetLink(*this)
                 .OnComplete([done = std::move(onComplete)] {
                     UIDirectorCoin::refreshAll();
                     if (done) done();
                 });
    IconFlight flight;
    flight.from = worldPos;
    flight.to = iconCoin;
    flight.seconds = option.duration;
    flight.ease = engine::Ease::InSine;
    flight.scale = option.itemScale;
    // A zero in either factor leaves IconFlight's own default bounce height in place.
    if (option.radiusMultiply != 0 && fxRadius != 0) flight.bounceHeight = option.radiusMultiply * fxRadius;
    flight.bounceSeconds = option.duration / 2;
    flight.destroyDelay = option.destroyDelay;
    for (int i = 0; i < option.spawnCount; ++i) {
        auto launch = [this, flight] { FlyIcon(*this, transform(), flyingIcon, flight); };
        // The first coin starts within this call; coin i follows after i intervals on a tween
        // linked to this counter.
        if (i == 0) {
            launch();
            continue;
        }
        tweens.DelayedCall(option.spawnInterval * static_cast<float>(i), launch)
            .SetUpdate(engine::TimeMode::Unscaled)
            .SetLink(*this);
    }
}

} // namespace Quorvin
