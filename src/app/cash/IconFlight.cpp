/*
 * Creates an icon, gives it an optional bounce and turn, and flies it to its target, then reports
 * the landing and removes the icon after a delay. The tweens run side by side on different
 * transforms: the body travels, the jump layer bounces and the icon layer turns.
 */
#include "app/cash/IconFlight.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace Quorvin {

CFxIcon& FlyIcon(engine::Behaviour& owner, engine::Transform& parent, const FxIconTemplate& look,
                 const IconFlight& flight, std::function<void()> onLanded) {
    engine::Engine& engine = owner.engine();
    engine::TweenManager& tweens = engine::Tweens::Of(engine);
    CFxIcon& icon = CFxIcon::Create(owner.world(), parent, look, flight.from);
    engine::Transform& body = icon.transform();
    // Multiplies the scale the icon already has, so a flight scale of 1 keeps the template's size.
    body.SetLocalScale(body.localScale() * flight.scale);
    if (flight.bounceHeight > 0) {
        const float turn = engine.random().Range(0.0f, 360.0f);
        body.SetLocalRotation(turn);
        // A bounce height of 100 gives a peak between 50 and 100. The two Yoyo loops take half of
        // bounceSeconds each, so 0.5 means 0.25 up and 0.25 back.
        const float height = flight.bounceHeight * engine.random().Range(0.5f, 1.0f);
        if (icon.jumpLayer)
            tweens.LocalMoveY(icon.jumpLayer->transform(), height, flight.bounceSeconds / 2)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(2, engine::LoopType::Yoyo)
                .SetUpdate(engine::TimeMode::Unscaled)
                .SetLink(owner);
        if (flight.uprightSeconds > 0 && icon.iconLayer)
            tweens.LocalRotate(icon.iconLayer->transform(), -turn, flight.uprightSeconds)
                .SetUpdate(engine::TimeMode::Unscaled)
                .SetLink(owner);
    }
    // Elements are placed at their anchors when the screen is laid out, which a run that draws
    // nothing skips: lay it out now so that the landing point is where the player sees it.
    if (auto* ui = engine.FindService<engine::ui::UiSystem>()) ui->Layout();
    // Read once, so a counter that moves later is not followed. Without a target the icon stays in
    // place for the flight's duration and still lands.
    const engine::Vec3 target = flight.to ? flight.to->transform().position() : flight.from;
    engine::Ref<engine::GameObject> self = icon.gameObject().Self();
    const float destroyDelay = flight.destroyDelay;
    tweens.Move(body, target, flight.seconds)
        .SetEase(flight.ease)
        .SetUpdate(engine::TimeMode::Unscaled)
        .SetLink(owner)
        .OnComplete([self, destroyDelay, &tweens, landed = std::move(onLanded)] {
            // Runs before the icon is tested, so the landing is reported even if the icon itself
            // has gone.
            if (landed) landed();
            if (!self) return;
            tweens
                .DelayedCall(destroyDelay,
                             [self] {
                                 if (self) self->world().Destroy(*self);
                             })
                .SetUpdate(engine::TimeMode::Unscaled)
                .SetLink(*self);
        });
    return icon;
}

} // namespace Quorvin
