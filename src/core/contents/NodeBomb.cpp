/*
 * Runs a bomb that strikes every active slot of one colour, or every destroyable one when mixed
 * with another NodeBomb. Destroying is a mix without a partner, so both ways pass through Mixing,
 * which settles the colour, lists the targets and launches the strikes without waiting for them to
 * land. A strike hits its slot on arrival or, if the partner is an IBomb, runs EmitBomb, which
 * puts a bomb of that kind there and sets it off.
 */
#include "core/contents/NodeBomb.h"

#include "core/content/Content.h"
#include "core/content/ContentParts.h"
#include "core/content/IColored.h"
#include "core/content/IDefaultSlotContent.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/StrikeEffect.h"
#include "core/field/FieldAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Tessal::GameCore {

void NodeBomb::Configure(const PrototypeData& data) {
    IChip::Configure(data);
    mixingPriority = data.values.Int("mixingPriority", mixingPriority);
    rocketEffectName_ = data.values.String("rocketEffect");
}

void NodeBomb::Initialize() {
    IChip::Initialize();
    // A strike prototype that is already set is kept. An unknown name is logged and does not stop
    // the set-up.
    if (!rocketEffect && !rocketEffectName_.empty()) {
        rocketEffect = Content::GetPrefab(rocketEffectName_);
        if (!rocketEffect) engine::Log::Error("{}: strike \"{}\" is no prototype", name(), rocketEffectName_);
    }
}

void NodeBomb::Explode() {
    BombTools::ExplodeInSlot(*this);
}

engine::Routine NodeBomb::Destroying() {
    engine::Ref<NodeBomb> self = Self<NodeBomb>();
    co_await Mixing({});
    // The handle is tested each frame, because the bomb may be killed while its clip plays.
    while (self && BombTools::PlaysDestroying(*self))
        co_await engine::NextFrame{};
}

std::vector<engine::Ref<Slot>> NodeBomb::GetTargets(const engine::Ref<IChip>& secondChip) const {
    std::vector<engine::Ref<Slot>> out;
    const bool everything = secondChip && dynamic_cast<const NodeBomb*>(secondChip.get());
    for (const auto& [at, s] : Slot::allActive) {
        if (!s) continue;
        if (everything) {
            engine::Ref<ISlotContent> c = s->GetCurrentContent();
            if (c && c->destroyable()) out.push_back(s);
        } else if (s->color() == targetColor) {
            out.push_back(s);
        }
    }
    // The slots of the bomb and its partner are left out, so the strikes do not go to the chips
    // that start them.
    std::erase_if(
        out, [&](const engine::Ref<Slot>& s) { return s == slot || (secondChip && s == secondChip->slot); });
    return out;
}

engine::Routine NodeBomb::Mixing(engine::Ref<IChip> secondChip) {
    // Everything the strikes need is taken now: both chips may be gone in the next frame.
    PlayClip("Destroying");
    // The bomb's own colour comes first, then the partner's, then a random one of the level. This
    // must be settled before GetTargets, which compares slots with targetColor.
    targetColor = OwnTargetColor();
    if (!ItemColorUtils::IsPhysicalColor(targetColor) && secondChip)
        if (const IColored* c = secondChip->colored()) targetColor = c->color();
    if (!ItemColorUtils::IsPhysicalColor(targetColor))
        targetColor = BombTools::RandomLevelColor(engine().random());
    const ItemColor colour = targetColor;

    if (secondChip && destroyingEffect) {
        // The effect is only for show: an exception is logged and the strikes still go out.
        try {
            if (engine::Ref<ILiveContent> effect = Content::Emit<ILiveContent>(destroyingEffect)) {
                effect->transform().SetPosition(transform().position());
                RepaintSprites(effect->gameObject(), colour);
                if (auto player = FindPart<IPlayableEffect>(effect->gameObject())) player->Play();
            }
        } catch (const std::exception& e) {
            engine::Log::Error("{}: destroying effect not shown: {}", name(), e.what());
        }
    }

    engine::Ref<ILiveContent> bombReference;
    if (secondChip && dynamic_cast<IBomb*>(secondChip.get())) {
        // Keeps the prototype and not the partner, since the partner may be gone when the strikes
        // land. Without a prototype the strikes fall back to plain hits.
        bombReference = secondChip->original;
        if (!bombReference)
            engine::Log::Error("{}: {} was made from no prototype", name(), secondChip->name());
    }

    // Listed once before any launch, so all strikes share one context even if the board changes
    // while they fly.
    const std::vector<engine::Ref<Slot>> targets = GetTargets(secondChip);
    const HitContext context(HitReason::Matching, targets);
    const engine::Vec3 from = transform().position();
    for (const engine::Ref<Slot>& t : targets) {
        engine::Ref<StrikeEffect> strike = StrikeEffect::Make(rocketEffect, world(), from);
        strike->Tint(colour);
        strike->SetTarget(*t);
        if (bombReference) {
            // Captures copies and not this, because the strike can outlive the bomb.
            strike->onReachRoutine = [t, bombReference, colour, context] {
                return EmitBomb(t, bombReference, colour, context);
            };
        } else {
            strike->onReach = [t, context] {
                if (t) BombTools::HitAndShow(*t, context);
            };
        }
        strike->Launch();
    }
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}

engine::Routine NodeBomb::EmitBomb(engine::Ref<Slot> slot, engine::Ref<ILiveContent> bombReference,
                                   ItemColor color, HitContext context, double delay) {
    if (!slot) co_return;
    engine::Ref<ISlotContent> current = slot->GetCurrentContent();
    // Only a chip that is also default slot content is replaced by a bomb; other content is hit
    // instead.
    const bool plain =
        current && dynamic_cast<IChip*>(current.get()) && dynamic_cast<IDefaultSlotContent*>(current.get());
    FieldAssistant* field = FieldAssistant::main();
    engine::Ref<ISlotContent> made;
    if (plain && field && bombReference) {
        try {
            made = field->Add(engine::RefCast<ISlotContent>(bombReference), slot.get(), color);
        } catch (const std::exception& e) {
            engine::Log::Error("colour bomb: {} not made: {}", bombReference->name(), e.what());
        }
    }
    // Reached when the content is not plain, the field or prototype is absent, or Add threw: the
    // strike then still counts as a hit.
    if (!made) {
        BombTools::HitAndShow(*slot, context);
        co_return;
    }
    // Made by a strike, not by a match: it may go off at once.
    made->birthDate = -1;
    const double wait = delay;
    if (wait > 0) {
        co_await engine::WaitForSeconds(wait);
    } else {
        // Even without a delay one frame passes, so the new bomb does not go off in the frame in
        // which it was made.
        co_await engine::NextFrame{};
    }
    // Other hits may have reached the bomb during the wait, so it is checked again; one already
    // being destroyed is not hit twice.
    if (made && made->destroyable() && !made->destroying() && slot) BombTools::HitAndShow(*slot, context);
}

} // namespace Tessal::GameCore
