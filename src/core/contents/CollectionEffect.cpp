/*
 * Flies copies of a content's sprites to a target and reports the arrival once. SetItem builds the
 * copies, Fly stores the callback and starts Flight, and Flight moves the object frame by frame
 * until it arrives and removes itself. OnKill goes through Arrive too, so an early removal still
 * delivers the callback.
 */
#include "core/contents/CollectionEffect.h"

#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace Tessal::GameCore {

void CollectionEffect::Configure(const PrototypeData& data) {
    ILiveContent::Configure(data);
    speed = data.values.Float("speed", speed);
}

void CollectionEffect::OnKill() {
    Arrive();
    ILiveContent::OnKill();
}

void CollectionEffect::SetItem(ISlotContent& content, int order) {
    std::vector<engine::SpriteRenderer*> pictures;
    content.gameObject().GetComponentsInChildren(pictures);
    for (const engine::SpriteRenderer* picture : pictures) {
        engine::GameObject& copy = world().CreateObject("Item", &transform());
        auto& sprite = copy.AddComponent<engine::SpriteRenderer>(picture->sprite);
        sprite.color = picture->color;
        sprite.size = picture->size;
        sprite.sortingLayer = picture->sortingLayer;
        // Adding the picture's own order keeps the layering: with `order` 100, pictures at 0 and 2
        // land on 100 and 102.
        sprite.sortingOrder = order + picture->sortingOrder;
    }
}

void CollectionEffect::Fly(engine::Vec3 target, std::function<void()> arrived) {
    arrived_ = std::move(arrived);
    StartRoutine(Flight(target), "Flight");
}

engine::Routine CollectionEffect::Flight(engine::Vec3 target) {
    for (;;) {
        const engine::Vec3 at = transform().position();
        const float dx = target.x - at.x, dy = target.y - at.y;
        const float distance = std::hypot(dx, dy);
        const float step = speed * static_cast<float>(engine().time().deltaTime);
        // At speed 9 and a 0.02 s frame the step is 0.18, so the last 0.18 units are covered by
        // the jump below. Leaving here at distance 0 also avoids dividing by zero, and a speed of
        // 0 or less arrives at once instead of looping forever.
        if (distance <= step || speed <= 0) break;
        transform().SetPosition({at.x + dx / distance * step, at.y + dy / distance * step, at.z});
        co_await engine::NextFrame{};
    }
    transform().SetPosition({target.x, target.y, transform().position().z});
    Arrive();
    Kill();
}

void CollectionEffect::Arrive() {
    if (!arrived_) return;
    // Cleared first: the step may remove this effect, which must not count it twice.
    std::function<void()> arrived = std::move(arrived_);
    arrived_ = nullptr;
    arrived();
}

} // namespace Tessal::GameCore
