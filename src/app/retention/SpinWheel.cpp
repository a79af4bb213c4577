/*
 * Runs a spin of the prize wheel from the button press to the landing. Spin starts SpinRoutine,
 * which charges one spin, draws and saves the prize, and only then animates the disc towards the
 * slot already chosen; the motion never decides the prize. spinnig guards the whole run, and
 * prizeIndex carries the result to the landing and the fly-out. If the wheel is hidden, destroyed
 * or the application quits midway, Land ends the run at once. The motion uses unscaled time, so it
 * does not depend on the game's time scale.
 */
#include "app/retention/SpinWheel.h"

#include "app/retention/SpinWheelAssistant.h"
#include "app/retention/SpinWhellItem.h"
#include "core/base/AnalyticsSeam.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/RewardedSpinTask.h"

#include <algorithm>
#include <cmath>

namespace Quorvin {
namespace {

// Returns target itself once within one step, with no overshoot. The loops below compare floats
// with != and end only because of that.
float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

// Brings an angle into 0 up to but not including 360: -30 becomes 330. The last test is for a tiny
// negative such as -0.000001, where adding 360 rounds to exactly 360.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

} // namespace

// u shifts the stop by a fraction of a slot, 0 being its middle. With slots of 30 degrees, index 3
// and u 0 give 360 - 90 - 1080 = -810, which wraps to 270. For index 0 the result is -720, so from
// an angle of 0 to 360 the wheel still makes about two turns or more, in the falling direction.
float SpinTarget(int index, float u) {
    return 360.0f - SpinWheel::kSlotDegrees * static_cast<float>(index) - 1080.0f +
           SpinWheel::kSlotDegrees * u;
}

void SpinWheel::Awake() {
    itemCountersRefresh.AddListener(LifeOf(), [this] { RefreshRewardedButton(); });
}

void SpinWheel::OnEnable() {
    RefreshRewardedButton();
    TurnToRandomAngle();
}

// A spinning wheel is left alone, because SpinRoutine is driving its angle.
void SpinWheel::TurnToRandomAngle() {
    if (wheel && !spinnig) wheel->transform().SetLocalRotation(engine().random().Range(0.0f, 360.0f));
}

void SpinWheel::OnDisable() {
    // Hidden mid-spin: the prize is paid already, so the wheel lands now rather than stay locked.
    if (spinnig) Land();
    if (notEnoughSpins && !notEnoughSpins->GetComponent<engine::Animator>()) notEnoughSpins->SetActive(false);
}

// Does nothing after an OnDisable that has already landed the wheel, since Land clears spinnig.
void SpinWheel::OnDestroy() {
    if (spinnig) Land();
}

void SpinWheel::OnApplicationQuit() {
    if (spinnig) Land();
}

// Needs the wheel and the prize list to be in place, and does nothing without them. A prize whose
// view comes back null is left out of items, and FlyOutPrize then skips it.
void SpinWheel::SetUpItems(
    const std::function<SpinWhellItem*(engine::GameObject& wheel, int32_t index)>& makeView) {
    SpinWheelAssistant* prizes = SpinWheelAssistant::main();
    if (!wheel || !prizes) return;
    items.clear();
    for (SpinWheelAssistant::Reward& reward : prizes->rewards) {
        SpinWhellItem* view = makeView(*wheel, reward.index);
        if (!view) continue;
        view->index = reward.index;
        view->gameObject().SetName("Item#" + std::to_string(reward.index));
        view->transform().SetLocalPosition({0, 0, 0});
        view->transform().SetLocalScale({1, 1, 1});
        view->SetInfo(reward);
        items[reward.index] = view->Self<SpinWhellItem>();
    }
}

void SpinWheel::FlyOutPrize() {
    if (!prizeIndex) return;
    auto it = items.find(*prizeIndex);
    if (it == items.end() || !it->second) return;
    engine::GameObject* target = world().Find(kFlyTargetName);
    // Without a target object in the world, the view is given an empty Ref.
    it->second->Rewarded(target ? target->Self() : engine::Ref<engine::GameObject>{});
}

engine::Routine SpinWheel::ShowNotEnough() {
    notEnoughSpins->SetActive(true);
    co_await engine::WaitForSecondsRealtime(kNotEnoughSeconds);
    if (notEnoughSpins) notEnoughSpins->SetActive(false);
}

void SpinWheel::RefreshRewardedButton() {
    if (!rewardedSpinButton) return;
    CurrentUser* user = CurrentUser::main();
    rewardedSpinButton->SetActive(user && user->rewardedSpin->IsAvailable());
}

float SpinWheel::Angle() const {
    return wheel ? Wrapped(wheel->transform().localRotation()) : 0.0f;
}

double SpinWheel::Delta() const {
    return engine().time().unscaledDeltaTime;
}

// spinnig is set before the routine starts, so a second tap is refused even while the button is
// still being pressed in.
void SpinWheel::Spin() {
    if (spinnig) return;
    spinnig = true;
    spin_ = StartRoutine(SpinRoutine(), "wheel spin");
}

void SpinWheel::Turn(float degrees) {
    if (wheel) wheel->transform().SetLocalRotation(wheel->transform().localRotation() + degrees);
}

void SpinWheel::Tick(float speed) {
    if (speed <= 0) return;
    const float now = static_cast<float>(engine().time().unscaledTime);
    // The wait between ticks shrinks as the wheel speeds up, which makes soundRate an angle per
    // tick: a rate of 30 at 300 degrees a second ticks about every 0.1 s. A negative lastTime
    // ticks at once.
    if (lastTime < 0 || now - lastTime > soundRate / speed) {
        lastTime = now;
        sound.Invoke("Tick");
    }
}

// The routine is stopped first so that it cannot turn the wheel again. The wheel then jumps to the
// middle of the slot, and the counters are refreshed without the fly-out.
void SpinWheel::Land() {
    spin_.Stop();
    if (prizeIndex && wheel) wheel->transform().SetLocalRotation(Wrapped(SpinTarget(*prizeIndex, 0)));
    landed = true;
    spinnig = false;
    RefreshItemCounters();
}

engine::Routine SpinWheel::PressButton(bool success) {
    if (!spinButton) co_return;
    engine::Transform& t = spinButton->transform();
    // At 3 units a second, going from full size to 0.8 takes about 0.07 s; a refused press only
    // dips to 0.95.
    const float pressed = success ? 0.8f : 0.95f;
    float scale = t.localScale().x;
    while (scale != pressed) {
        scale = MoveTowards(scale, pressed, 3.0f * static_cast<float>(Delta()));
        t.SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame{};
    }
}

engine::Routine SpinWheel::ReleaseButton(float rate) {
    while (spinButton && spinButton->transform().localScale().x < 1.0f) {
        engine::Transform& t = spinButton->transform();
        const float scale = MoveTowards(t.localScale().x, 1.0f, rate * static_cast<float>(Delta()));
        t.SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame{};
    }
}

engine::Routine SpinWheel::SpinRoutine() {
    CurrentUser* user = CurrentUser::main();
    SpinWheelAssistant* prizes = SpinWheelAssistant::main();
    // A wheel whose prizes cannot pay anything refuses the spin rather than take it for nothing.
    const bool success = user && prizes && prizes->CanEmit() && user->Get(ItemID::spin) >= 1;
    Tessal::GameCore::SendKitEvent("Spin Wheel Pressed",
                                   {std::string("Success:") + (success ? "True" : "False")});
    sound.Invoke(success ? "ButtonSuccess" : "ButtonFailed");
    co_await PressButton(success);
    // The release runs on its own; the spin does not wait for it.
    StartRoutine(ReleaseButton(success ? 0.6f : 3.0f), "wheel release");
    // Looked up again after the press: the profile or the prizes may have changed meanwhile.
    user = CurrentUser::main();
    prizes = SpinWheelAssistant::main();
    if (!success || !user || !prizes || !prizes->CanEmit() || user->Get(ItemID::spin) < 1) {
        if (notEnoughSpins) {
            if (auto* a = notEnoughSpins->GetComponent<engine::Animator>()) {
                a->Play("Play");
            } else {
                notEnough_.Stop();
                notEnough_ = StartRoutine(ShowNotEnough(), "not enough spins");
            }
        }
        spinnig = false;
        co_return;
    }
    // The spin is charged before the prize is drawn and both go into the one Save below, so the
    // stored profile does not hold one without the other.
    user->Set(ItemID::spin, user->Get(ItemID::spin) - 1);
    RefreshItemCounters();
    // Paid and saved before the wheel moves: a quit during the spin keeps the prize.
    const std::optional<SpinWheelAssistant::Reward> prize = prizes->EmitReward();
    user->Save();
    prizeIndex = prize ? std::optional<int>(prize->index) : std::nullopt;
    landed = false;

    float speed = 0;
    while (speed < spinningMaxVelocity) {
        const float dt = static_cast<float>(Delta());
        // The step is the top speed times dt, so the run-up takes about one second whatever the
        // top speed is.
        speed = MoveTowards(speed, spinningMaxVelocity, spinningMaxVelocity * dt);
        Turn(-speed * dt);
        Tick(speed);
        co_await engine::NextFrame{};
    }
    for (double timer = kFullSpeedSeconds; timer > 0;) {
        const float dt = static_cast<float>(Delta());
        timer -= dt;
        Turn(-spinningMaxVelocity * dt);
        Tick(speed);
        co_await engine::NextFrame{};
    }
    // The offset of up to half a slot either way varies the stop within the prize's slot. With no
    // prize index the wheel stops at slot 0 and nothing flies out.
    const float target = SpinTarget(prizeIndex.value_or(0), engine().random().Range(-0.5f, 0.5f));
    float angle = Angle();
    while (angle != target) {
        const float dt = static_cast<float>(Delta());
        // Speed is drawn towards the degrees left plus 1, capped at the maximum: with 100 degrees
        // to go it aims for 101. The extra 1 keeps the wheel creeping at the end, so the angle
        // reaches target and the loop ends.
        speed =
            MoveTowards(speed, std::min(spinningMaxVelocity, std::abs(angle - target) + 1), (speed + 5) * dt);
        angle = MoveTowards(angle, target, speed * dt);
        if (wheel) wheel->transform().SetLocalRotation(angle);
        Tick(speed);
        // The frame that reaches the target does not wait for another, so the landing follows at
        // once.
        if (angle != target) co_await engine::NextFrame{};
    }
    landed = true;
    FlyOutPrize();
    RefreshItemCounters();
    spinnig = false;
}

} // namespace Quorvin
