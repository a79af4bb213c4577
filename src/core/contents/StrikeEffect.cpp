/*
 * Moves an effect object to a slot frame by frame and then runs the landing callbacks. Make
 * supplies the object, the caller sets target and callbacks, and Launch starts the Flight
 * coroutine, which reads them on its way. Flight ends with Finish and Kill, and OnDestroy calls
 * Finish too, so the finished_ flag keeps onComplete to a single call.
 */
#include "core/contents/StrikeEffect.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IContentSound.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/GravityHold.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Tessal::GameCore {

void StrikeEffect::Configure(const PrototypeData& data) {
    ILiveContent::Configure(data);
    speed = data.values.Float("speed", speed);
    gravityLocker = data.values.Bool("gravityLocker", gravityLocker);
}

// The position is copied as well, so the flight still has a destination when the target reference
// goes empty.
void StrikeEffect::SetTarget(Slot& slot) {
    target = slot.Self<Slot>();
    targetPosition = slot.transform().position();
}

void StrikeEffect::Tint(ItemColor color) {
    if (ItemColorUtils::IsPhysicalColor(color)) RepaintSprites(gameObject(), color);
}

// startPosition is stored before OnLaunch, so an override can plan its path from it before the
// first step.
void StrikeEffect::Launch() {
    startPosition = transform().position();
    OnLaunch();
    StartRoutine(Flight(), "Strike");
}

bool StrikeEffect::Arrived(engine::Vec3 position) const {
    return (targetPosition - position).Length() < 1e-3f;
}

engine::Vec3 StrikeEffect::GetNewPosition(engine::Vec3 current, float deltaTime) {
    const engine::Vec3 d = targetPosition - current;
    const float length = d.Length();
    // A speed of zero or less falls back to 12. At 12 and a 0.05 s frame the step is 0.6: from 3
    // units away the strike covers a fifth of the way, from 0.5 it lands exactly on the target.
    // That early return also keeps a zero length out of the division.
    const float step = (speed > 0 ? speed : 12) * deltaTime;
    if (length <= step) return targetPosition;
    return current + d * (step / length);
}

void StrikeEffect::ShowChild(const char* name) {
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == name) child->gameObject().SetActive(true);
}

engine::Routine StrikeEffect::Flight() {
    // The strike can die during a wait, so self is tested after it before members are used again.
    engine::Ref<StrikeEffect> self = Self<StrikeEffect>();
    engine::Ref<ISlotContent> hold;
    if (gravityLocker) hold = GravityHold::Take(gameObject());
    engine::Ref<IContentAnimator> animator = FindPart<IContentAnimator>(gameObject());
    engine::Ref<IContentSound> sound = FindPart<IContentSound>(gameObject());
    if (animator) animator->Play("OnAwake");
    if (sound) sound->Play("OnAwake");
    ShowChild("OnAwake");

    double flown = 0;
    while (true) {
        // A living target is followed as it moves; otherwise the last known position stays.
        if (target) targetPosition = target->transform().position();
        if (Arrived(transform().position()) || flown >= kMaxFlightSeconds) break;
        const float dt = static_cast<float>(engine().time().deltaTime);
        transform().SetPosition(GetNewPosition(transform().position(), dt));
        if (Arrived(transform().position())) break;
        flown += dt;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // Closes the gap left by the arrival tolerance or by a flight cut short at kMaxFlightSeconds.
    transform().SetPosition(targetPosition);

    ShowChild("OnDeath");
    if (animator) animator->Play("OnDeath");
    if (sound) sound->Play("OnDeath");
    reached_ = true;
    if (onReach) onReach();
    if (onReachRoutine) {
        // An error here is logged and goes no further, so gravity is still released and the strike
        // still completes.
        try {
            engine::Routine after = onReachRoutine();
            co_await after;
        } catch (const std::exception& e) {
            engine::Log::Error("{}: strike landing failed: {}", name(), e.what());
        }
    }
    if (!self) co_return;
    // Released before the death animation is waited for, so the field is not held up by a picture.
    GravityHold::Release(hold);
    while (self && animator && animator->IsPlaying("OnDeath"))
        co_await engine::NextFrame{};
    if (!self) co_return;
    Finish();
    Kill();
}

void StrikeEffect::Finish() {
    // The flag is set before the callback, so a callback that destroys the strike cannot cause a
    // second report.
    if (finished_) return;
    finished_ = true;
    isComplete = true;
    if (onComplete) onComplete();
}

void StrikeEffect::OnDestroy() {
    // Killed in flight (the field went away): no hit lands any more, but whoever counts strikes
    // hears that this one is over.
    Finish();
    ILiveContent::OnDestroy();
}

engine::Ref<StrikeEffect> StrikeEffect::Make(const engine::Ref<ILiveContent>& prototype, engine::World& world,
                                             engine::Vec3 position) {
    engine::Ref<StrikeEffect> made;
    // An empty prototype and a failed Emit both leave `made` empty and lead to the bare object
    // below.
    if (prototype) {
        try {
            made = Content::Emit<StrikeEffect>(prototype);
        } catch (const std::exception& e) {
            engine::Log::Error("strike \"{}\" not made: {}", prototype->name(), e.what());
        }
    }
    if (!made) {
        engine::GameObject& bare = world.CreateObject("Strike");
        made = bare.AddComponent<StrikeEffect>().Self<StrikeEffect>();
        // No picture to fly: it lands at once.
        made->speed = 1e6f;
    }
    made->transform().SetPosition(position);
    return made;
}

} // namespace Tessal::GameCore
