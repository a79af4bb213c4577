/*
 * Runs a goal's step for a collected content, either at once or at the end of an effect's flight
 * to the counter. The flight needs a prototype, a counter with a drawn target and a copy that
 * could be made; if one of these is lacking, the step runs immediately, so a missing picture never
 * costs the player progress.
 */
#include "core/contents/GoalCollection.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IColored.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/CollectionEffect.h"
#include "core/level/ILevelGoal.h"
#include "core/level/TargetCounter.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Tessal::GameCore {

namespace {

// The world point under the counter's target node; none while nothing is drawn.
std::optional<engine::Vec3> CounterInWorld(ILevelGoal& goal, const TargetCounter& counter) {
    if (!counter.nodeTarget) return std::nullopt;
    const engine::Graphics* graphics = goal.engine().FindService<engine::Graphics>();
    if (!graphics) return std::nullopt;
    // The node's centre is in UI units, so it passes through design units before the view can turn
    // it into a world point.
    const engine::Vec2 ui = counter.nodeTarget->UiBounds().center();
    return graphics->view().DesignToWorld(engine::ui::UiSystem::UiToDesign(ui));
}

} // namespace

void CollectWithEffect(ILevelGoal& goal, const engine::Ref<ILiveContent>& effectPrototype,
                       ISlotContent& content, const engine::Ref<TargetCounter>& counter,
                       std::function<void()> step, std::optional<ItemColor> tint) {
    std::optional<engine::Vec3> target;
    if (effectPrototype && counter) target = CounterInWorld(goal, *counter);
    engine::Ref<CollectionEffect> effect;
    if (target) {
        // A failure to make the copy is logged and goes no further; effect stays empty and the
        // step runs below.
        try {
            effect = Content::Emit<CollectionEffect>(effectPrototype);
        } catch (const std::exception& e) {
            engine::Log::Error("{}: collection effect not shown: {}", goal.name(), e.what());
        }
    }
    if (!effect) {
        step();
        return;
    }
    effect->transform().SetParent(goal.transform().parent(), false);
    // The world position is set after the parent, so the parent's own offset cannot shift the
    // starting point.
    effect->transform().SetPosition(content.slot ? content.slot->transform().position()
                                                 : content.transform().position());
    effect->SetItem(content, 100);
    if (tint) RepaintSprites(effect->gameObject(), *tint);
    // The step is moved into the flight and must not be used here afterwards; each path hands it
    // on or calls it just once.
    effect->Fly(*target, std::move(step));
}

} // namespace Tessal::GameCore
