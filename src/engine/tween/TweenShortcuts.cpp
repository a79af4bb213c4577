// The ready-made tweens: transforms and anything tintable, each bound to its target's object.
#include "engine/Log.h"
#include "engine/anim/ITintable.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace engine {

namespace {

// Moves the start by whole turns to within half a turn of the end: the same look, the short way round.
void ShortestTurn(float& start, float& end) {
    // std::remainder gives the signed difference nearest zero, from -180 to 180, and only the
    // start moves, so the tween still lands on the exact angle asked for. From 350 to 10 the
    // difference is -340, the remainder 20 and the new start -10, so it turns 20 degrees forward.
    start = end - std::remainder(end - start, 360.0f);
}

template <class T, class Get, class Set> std::unique_ptr<TweenDriver> Driver(Get get, Set set, T end) {
    return std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), end);
}

using VectorGet = Vec3 (Transform::*)() const;
using VectorSet = void (Transform::*)(Vec3);

// The getter and setter come as member pointers, so one builder serves position, local position
// and scale. The driver holds a plain pointer to the transform and does not keep it alive; the
// link added in OnTransform ends the tween when the object dies.
std::unique_ptr<TweenDriver> VectorDriver(Transform& t, VectorGet get, VectorSet set, Vec3 to) {
    Transform* p = &t;
    return Driver<Vec3>([p, get] { return (p->*get)(); }, [p, set](Vec3 v) { (p->*set)(v); }, to);
}

// One axis of a vector; the other axes are read afresh at each step, so others may move them.
std::unique_ptr<TweenDriver> AxisDriver(Transform& t, VectorGet get, VectorSet set, float Vec3::*axis,
                                        float to) {
    Transform* p = &t;
    // Reading the whole vector just before writing one component lets an x tween and a y tween run
    // on the same transform together. A vector saved at the start would undo the other tween's
    // progress.
    auto write = [p, get, set, axis](float value) {
        Vec3 v = (p->*get)();
        v.*axis = value;
        (p->*set)(v);
    };
    return Driver<float>([p, get, axis] { return (p->*get)().*axis; }, write, to);
}

// Shortest passes ShortestTurn along to shift the start value, while Literal passes null and keeps
// both angles as given, so 0 to 720 makes two full turns.
std::unique_ptr<TweenDriver> Turn(std::function<float()> get, std::function<void(float)> set, float end,
                                  RotateMode mode) {
    return std::make_unique<ValueDriver<float>>(std::move(get), std::move(set), end,
                                                mode == RotateMode::Shortest ? &ShortestTurn : nullptr);
}

} // namespace

TweenHandle TweenManager::OnTransform(Transform& t, std::unique_ptr<TweenDriver> driver, float duration) {
    // Step and Run check the links before they use the driver or a callback, so once the game
    // object is dead the captured transform pointer is no longer followed.
    return MakeValue(std::move(driver), duration).SetLink(t.gameObject());
}

TweenHandle TweenManager::VectorTween(Transform& t, VectorGet get, VectorSet set, Vec3 to, float duration) {
    return OnTransform(t, VectorDriver(t, get, set, to), duration);
}

TweenHandle TweenManager::AxisTween(Transform& t, VectorGet get, VectorSet set, float Vec3::*axis, float to,
                                    float duration) {
    return OnTransform(t, AxisDriver(t, get, set, axis, to), duration);
}

TweenHandle TweenManager::Move(Transform& t, Vec3 to, float duration) {
    return VectorTween(t, &Transform::position, &Transform::SetPosition, to, duration);
}

TweenHandle TweenManager::MoveX(Transform& t, float to, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, &Vec3::x, to, duration);
}

TweenHandle TweenManager::MoveY(Transform& t, float to, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, &Vec3::y, to, duration);
}

TweenHandle TweenManager::LocalMove(Transform& t, Vec3 to, float duration) {
    return VectorTween(t, &Transform::localPosition, &Transform::SetLocalPosition, to, duration);
}

TweenHandle TweenManager::LocalMoveX(Transform& t, float to, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vec3::x, to, duration);
}

TweenHandle TweenManager::LocalMoveY(Transform& t, float to, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vec3::y, to, duration);
}

TweenHandle TweenManager::Scale(Transform& t, Vec3 to, float duration) {
    return VectorTween(t, &Transform::localScale, &Transform::SetLocalScale, to, duration);
}

TweenHandle TweenManager::Scale(Transform& t, float to, float duration) {
    // The one factor goes to all three axes, z included, whatever proportions the transform had
    // before.
    return Scale(t, Vec3{to, to, to}, duration);
}

TweenHandle TweenManager::Rotate(Transform& t, float degrees, float duration, RotateMode mode) {
    Transform* p = &t;
    return OnTransform(
        t, Turn([p] { return p->rotation(); }, [p](float a) { p->SetRotation(a); }, degrees, mode), duration);
}

TweenHandle TweenManager::LocalRotate(Transform& t, float degrees, float duration, RotateMode mode) {
    Transform* p = &t;
    auto set = [p](float a) { p->SetLocalRotation(a); };
    return OnTransform(t, Turn([p] { return p->localRotation(); }, set, degrees, mode), duration);
}

TweenHandle TweenManager::Tint(Ref<ITintable> target, Color to, float duration) {
    // The lambdas need a plain pointer, so the reference is resolved once here. A dead or empty
    // target is logged and yields an empty handle with no tween made.
    ITintable* p = target.get();
    if (!p) {
        Log::Error("tweens: a colour tween needs a live target");
        return {};
    }
    // The link is the target's own life rather than a game object's, since a tintable need not be
    // a transform. All four channels are written, so a Fade on the same target would compete for
    // alpha.
    return MakeValue(Driver<Color>([p] { return p->tint(); }, [p](Color c) { p->SetTint(c); }, to), duration)
        .SetLink(target.LifeOf());
}

TweenHandle TweenManager::Fade(Ref<ITintable> target, float alpha, float duration) {
    ITintable* p = target.get();
    if (!p) {
        Log::Error("tweens: a fade needs a live target");
        return {};
    }
    // The colour is read again at each step and only its alpha replaced, so red, green and blue
    // set elsewhere during the fade are kept.
    auto set = [p](float a) {
        Color c = p->tint();
        c.a = a;
        p->SetTint(c);
    };
    return MakeValue(Driver<float>([p] { return p->tint().a; }, set, alpha), duration)
        .SetLink(target.LifeOf());
}

} // namespace engine
