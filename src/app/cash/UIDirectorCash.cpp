/*
 * Shows a currency's balance and animates a credit to it. The balance is read from
 * RdmCurrencyHelper and must already include the credit, since both show methods count from the
 * balance minus the amount up to the balance. CountUp keeps the one running count in count_; when
 * it finishes, refreshAll runs first and the caller's callback after it. Icon flights run beside
 * the count on tweens of their own and do not affect when that callback runs.
 */
#include "app/cash/UIDirectorCash.h"

#include "app/cash/CashOutWayIn.h"
#include "app/cash/CounterText.h"
#include "app/cash/IconFlight.h"
#include "app/sound/SoundManager.h"
#include "cashout/RdmCurrencyHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace Quorvin {

template <class Self, Currency C> void UIDirectorCash<Self, C>::OnEnable() {
    InstanceStack<Self>::OnEnable();
    refresh();
}

template <class Self, Currency C> void UIDirectorCash<Self, C>::refresh() {
    updateUIText(RdmCurrencyHelper::cashOf(C));
}

template <class Self, Currency C> void UIDirectorCash<Self, C>::updateUIText(double value) {
    if (textValueUI) textValueUI->SetText(cashCounterText(value, prefix, shorteningThreshold));
}

template <class Self, Currency C> engine::Vec3 UIDirectorCash<Self, C>::spawnPosition() {
    return canvasTransform ? canvasTransform->transform().position() : this->transform().position();
}

template <class Self, Currency C> void UIDirectorCash<Self, C>::PlayFlyingSoundOnce() {
    // Fly-ins started in the same frame share one sound: the flag counts only for the frame kept
    // in soundFrame_, and a call in a later frame clears it.
    const int64_t frame = this->engine().time().frameCount;
    if (playedSoundThisFrame && soundFrame_ != frame) playedSoundThisFrame = false;
    if (playedSoundThisFrame) return;
    if (SoundManager* sound = SoundManager::instance()) sound->playResourceCollectFlying();
    playedSoundThisFrame = true;
    soundFrame_ = frame;
}

template <class Self, Currency C>
void UIDirectorCash<Self, C>::CountUp(double from, double to, double delay, double seconds,
                                      std::function<void()> onComplete) {
    // A count still running would go on writing to the same text as the new one.
    count_.Kill();
    // The number waits at its old value for the count, rather than showing the new balance early.
    updateUIText(from);
    engine::TweenManager& tweens = engine::Tweens::Of(this->engine());
    count_ = tweens
                 .template FromTo<double>([this](double v) { updateUIText(v); }, from, to,
                                          static_cast<float>(seconds))
                 .SetDelay(static_cast<float>(delay))
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(engine::TimeMode::Unscaled)
                 .SetLink(*this)
                 .OnComplete([done = std::move(onComplete)] {
                     Self::refreshAll();
                     if (done) done();
                 });
}

template <class Self, Currency C>
void UIDirectorCash<Self, C>::showCollectingFx(engine::Vec3 worldPos, double amount, int flyingCount,
                                               std::function<void()> onComplete) {
    PlayFlyingSoundOnce();
    if (amount > 0) {
        const double balance = RdmCurrencyHelper::cashOf(C);
        // With 10 icons the count starts at 0.9 s, as the first icon lands, and lasts 10 * 0.05 =
        // 0.5 s; the last icon leaves at 9 * 0.03 = 0.27 s and lands at about 1.17 s.
        CountUp(balance - amount, balance, COLLECT_FX_DURATION, flyingCount * kCountStepPerIcon,
                std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
    engine::Transform& parent = canvasTransform ? canvasTransform->transform() : this->transform();
    IconFlight flight;
    flight.from = worldPos;
    flight.to = icon;
    flight.seconds = static_cast<float>(COLLECT_FX_DURATION);
    flight.ease = engine::Ease::InSine;
    flight.bounceHeight = fxRadius;
    flight.bounceSeconds = kBounceSeconds;
    flight.uprightSeconds = static_cast<float>(COLLECT_FX_DURATION);
    flight.destroyDelay = kLandedSeconds;
    // Delayed launches hold a Ref and test it, because the parent may be destroyed before their
    // turn while this counter lives on.
    engine::Ref<engine::GameObject> parentRef = parent.gameObject().Self();
    for (int i = 0; i < flyingCount; ++i) {
        auto launch = [this, parentRef, flight] {
            if (parentRef) FlyIcon(*this, parentRef->transform(), flyingIcon, flight);
        };
        if (i == 0) {
            launch();
            continue;
        }
        engine::Tweens::Of(*this)
            .DelayedCall(static_cast<float>(i * kIconStep), launch)
            .SetUpdate(engine::TimeMode::Unscaled)
            .SetLink(*this);
    }
}

template <class Self, Currency C>
void UIDirectorCash<Self, C>::showCollectNonFx(double amount, std::function<void()> onComplete) {
    // With a balance of 12.5 and an amount of 2.5, the text holds 10 for 0.2 s and then climbs to
    // 12.5 in 0.8 s.
    const double balance = RdmCurrencyHelper::cashOf(C);
    CountUp(balance - amount, balance, kNonFxDelay, kNonFxSeconds, std::move(onComplete));
}

template <class Self, Currency C> void UIDirectorCash<Self, C>::openCashOutScreens() {
    if (openCashOut) {
        openCashOut(C);
        return;
    }
    CashOutWayIn::open(this->engine(), C);
}

// The template bodies live in this .cpp, so each currency class needs its explicit instantiation
// here to link.
template class UIDirectorCash<UIDirectorCashPP, Currency::PayPal>;
template class UIDirectorCash<UIDirectorCashAM, Currency::Amazon>;

} // namespace Quorvin
