/*
 * A rocket that, when destroyed, flies to the slot most useful for the level's open goals and hits
 * it. FindTargets lists and rates the slots, Shuffle and TakeBest pick from them, and the pick
 * goes into a stack shared by all rockets, so that no two choose the same slot. Each pick must be
 * given back through Release, or the slot stays closed to later rockets. Mixing sends strikes
 * instead: four when mixed with another rocket, otherwise one that can carry the partner's bomb.
 */
#include "core/contents/RocketChip.h"

#include "core/content/Content.h"
#include "core/content/ContentHooks.h"
#include "core/content/ContentParts.h"
#include "core/content/IBlock.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/BombTools.h"
#include "core/contents/NodeBomb.h"
#include "core/contents/StrikeEffect.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Tessal::GameCore {

namespace {

// An empty name means that no effect is wanted and passes silently; a name without a prototype is
// logged.
engine::Ref<ILiveContent> Prototype(const std::string& name, const std::string& owner) {
    if (name.empty()) return {};
    engine::Ref<ILiveContent> p = Content::GetPrefab(name);
    if (!p) engine::Log::Error("{}: effect \"{}\" is no prototype", owner, name);
    return p;
}

// Sums what the unfinished goals give for the slot: two open goals rating it 2 and 1 make 3, and a
// completed one adds nothing. Without a session every slot is worth 0.
int Value(const Slot& slot) {
    int sum = 0;
    if (const SessionInfo* session = SessionInfo::current.get())
        for (const engine::Ref<ILevelGoal>& goal : session->GetGoals())
            if (goal && !goal->IsComplete()) sum += goal->GetAssess(slot);
    return sum;
}

} // namespace

void RocketChip::Configure(const PrototypeData& data) {
    ColoredBombChip::Configure(data);
    mixingPriority = data.values.Int("mixingPriority", mixingPriority);
    reachedEffectName_ = data.values.String("reachedTheTargetEffect");
    mixingEffectName_ = data.values.String("mixingNodeEffect");
}

void RocketChip::Initialize() {
    ColoredBombChip::Initialize();
    // Configure has stored just the names; they are looked up here, and a reference that is
    // already set wins over its name.
    if (!reachedTheTargetEffect) reachedTheTargetEffect = Prototype(reachedEffectName_, name());
    if (!mixingNodeEffect) mixingNodeEffect = Prototype(mixingEffectName_, name());
}

void RocketChip::Release(const engine::Ref<Slot>& slot) {
    // Entries whose slot no longer exists are dropped along the way.
    std::erase_if(stack, [&](const engine::Ref<Slot>& s) { return !s || s == slot; });
}

// With `any`, slots under a block and bombs count as targets too; without it they are left out.
// Other rockets are left out in both cases.
RocketChip::Targets RocketChip::FindTargets(bool any) const {
    Targets out;
    const int matchDate = CurrentMatchDate();
    for (const auto& [at, s] : Slot::allActive) {
        if (!s || s == slot || std::find(stack.begin(), stack.end(), s) != stack.end()) continue;
        engine::Ref<ISlotContent> c = s->GetCurrentContent();
        if (!c || dynamic_cast<RocketChip*>(c.get())) continue;
        if (!any && (s->block || dynamic_cast<IBomb*>(c.get()))) continue;
        // Content born in the current match is spared, as is content already on its way out.
        if (!c->destroyable() || c->destroying() || c->birthDate == matchDate) continue;
        out.emplace_back(s, Value(*s));
    }
    return out;
}

void RocketChip::Shuffle(Targets& targets) {
    engine::Random& random = engine().random();
    // A Fisher-Yates shuffle from the back; it relies on Range leaving out its upper bound, since
    // index i is not yet in play.
    for (size_t i = targets.size(); i > 1; --i)
        std::swap(targets[i - 1], targets[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
}

engine::Ref<Slot> RocketChip::TakeBest(Targets& targets) {
    if (targets.empty()) return {};
    auto best = targets.begin();
    // The strict comparison keeps the first of equals, so after Shuffle ties fall at random: with
    // 1, 3, 3 the first 3 is taken, and the next call takes the other.
    for (auto t = targets.begin(); t != targets.end(); ++t)
        if (t->second > best->second) best = t;
    engine::Ref<Slot> s = best->first;
    targets.erase(best);
    return s;
}

void RocketChip::FlyAbove() {
    std::vector<engine::SpriteRenderer*> sprites;
    gameObject().GetComponentsInChildren<engine::SpriteRenderer>(sprites);
    // A field that sorts its chips in a "Chips" layer lifts the rocket to "UI"; on one layer it is
    // drawn over everything else instead.
    for (engine::SpriteRenderer* s : sprites) {
        if (s->sortingLayer == "Chips") s->sortingLayer = "UI";
        // Adding the same amount to each sprite keeps their order among themselves.
        s->sortingOrder += 100;
    }
}

engine::Routine RocketChip::Destroying() {
    engine::Ref<RocketChip> self = Self<RocketChip>();
    IChip::Explode(transform().position(), 2, -30);
    Targets targets = FindTargets(true);
    Shuffle(targets);
    engine::Ref<Slot> target = TakeBest(targets);
    if (!target) {
        // Nowhere to fly: the rocket goes off where it is.
        PlayClip("Destroying");
        while (self && BombTools::PlaysDestroying(*self))
            co_await engine::NextFrame{};
        co_return;
    }
    // Reserved before the flight, so that rockets set off meanwhile choose other slots.
    stack.push_back(target);
    co_await Flight(target);
}

engine::Routine RocketChip::Flight(engine::Ref<Slot> target) {
    engine::Ref<RocketChip> self = Self<RocketChip>();
    engine::Random& random = engine().random();
    FlyAbove();
    const engine::Vec3 start = transform().position();
    const float spin = random.Range(-270.0f, 270.0f);
    engine::Vec3 aim = target->transform().position();
    // The rate is the share of the way flown per second. A distance of 10 gives 0.5 to 0.8, a
    // flight of 1.25 to 2 s; a distance of 2 is capped at 2, half a second; far targets take at
    // most 2 s.
    const float d = (aim - start).Length();
    // A target at the rocket's own place is reached at the fastest rate.
    const float rate = d > 1e-4f ? std::clamp(random.Range(5.0f, 8.0f) / d, 0.5f, 2.0f) : 2.0f;
    float t = 0;
    while (true) {
        t = std::min(1.0f, t + rate * static_cast<float>(engine().time().deltaTime));
        if (t >= 1) break;
        // The aim follows a moving slot; if the slot is gone, the rocket flies on to its last
        // known place.
        if (target) aim = target->transform().position();
        // The lift shrinks as t grows, which adds d * t * (1 - t) of height: a quarter of the
        // distance halfway, nothing at either end.
        const engine::Vec3 arc = aim + engine::Vec3{0, d * (1 - t), 0};
        transform().SetPosition(start + (arc - start) * t);
        // Grows from 1 to about 3 halfway and returns to about 1 on landing.
        const float s = 1 + 2 * std::sin(3.14f * t);
        transform().SetLocalScale({s, s, 1});
        transform().SetLocalRotation(transform().localRotation() +
                                     spin * static_cast<float>(engine().time().deltaTime));
        co_await engine::NextFrame{};
        // The rocket may have died during the wait; its members are off limits then, but the
        // reservation must still be given back.
        if (!self) {
            Release(target);
            co_return;
        }
    }
    transform().SetPosition(aim);
    if (target) BombTools::HitAndShow(*target, HitContext(HitReason::Matching));
    IChip::Explode(transform().position(), 2, 20);
    // Given back after the hit, so a rocket that chooses during the hit still passes this slot
    // over.
    Release(target);
    PlayClip("Destroying");
    if (reachedTheTargetEffect) {
        // A failing effect is logged and must not cut the destruction short.
        try {
            if (engine::Ref<ILiveContent> effect = Content::Emit<ILiveContent>(reachedTheTargetEffect)) {
                effect->transform().SetPosition(transform().position());
                if (ItemColorUtils::IsPhysicalColor(_color)) RepaintSprites(effect->gameObject(), _color);
                if (auto player = FindPart<IPlayableEffect>(effect->gameObject())) player->Play();
            }
        } catch (const std::exception& e) {
            engine::Log::Error("{}: effect not shown: {}", name(), e.what());
        }
    }
    while (self && BombTools::PlaysDestroying(*self))
        co_await engine::NextFrame{};
}

engine::Routine RocketChip::Mixing(engine::Ref<IChip> secondChip) {
    // Taken now: both chips are hidden once the mix starts.
    const ItemColor colour = _color;
    const engine::Ref<Slot> own = slot;
    const engine::Vec3 from = transform().position();
    Targets targets = FindTargets(false);
    // FindTargets leaves out this rocket's slot but knows nothing of the partner's, so the
    // partner's is removed here.
    std::erase_if(targets, [&](const auto& t) {
        return t.first == own || (secondChip && t.first == secondChip->slot);
    });
    Shuffle(targets);

    std::vector<engine::Ref<Slot>> chosen;
    engine::Ref<ILiveContent> bombReference;
    if (secondChip && dynamic_cast<RocketChip*>(secondChip.get())) {
        // TakeBest removes what it returns, so the picks differ; with three targets left, three
        // strikes fly.
        for (int i = 0; i < 4; ++i)
            if (engine::Ref<Slot> s = TakeBest(targets)) chosen.push_back(s);
    } else {
        if (engine::Ref<Slot> s = TakeBest(targets)) chosen.push_back(s);
        // The partner's prototype is what the strike will turn its target into; without a partner
        // the strike just hits.
        if (secondChip) bombReference = secondChip->original;
    }
    // All picks are reserved before the first launch.
    for (const engine::Ref<Slot>& s : chosen)
        stack.push_back(s);
    IChip::Explode(from, 2, -30);

    for (const engine::Ref<Slot>& target : chosen) {
        engine::Ref<StrikeEffect> strike = StrikeEffect::Make(mixingNodeEffect, world(), from);
        strike->Tint(colour);
        strike->SetTarget(*target);
        const HitContext context(HitReason::Matching, std::vector<engine::Ref<Slot>>{target, own});
        if (bombReference) {
            // The callbacks capture copies and call static methods, so a strike can land after
            // this rocket is gone.
            strike->onReachRoutine = [target, bombReference, colour, context] {
                return EmitBomb(target, bombReference, colour, context);
            };
        } else {
            strike->onReach = [target, context] {
                if (!target) return;
                BombTools::HitAndShow(*target, context);
                IChip::Explode(target->transform().position(), 2, 20);
                Release(target);
            };
        }
        // A strike that never lands must not keep its target from other rockets.
        strike->onComplete = [target] { Release(target); };
        strike->Launch();
    }
    // The mix ends once the strikes are launched; it does not wait for them to land.
    co_return;
}

engine::Routine RocketChip::EmitBomb(engine::Ref<Slot> slot, engine::Ref<ILiveContent> bombReference,
                                     ItemColor color, HitContext context) {
    // A second reference is kept because `slot` is moved into the call below, and it shows
    // afterwards whether the slot still exists.
    engine::Ref<Slot> at = slot;
    co_await NodeBomb::EmitBomb(std::move(slot), std::move(bombReference), color, std::move(context), 0);
    if (at) {
        IChip::Explode(at->transform().position(), 2, 20);
        Release(at);
    }
}

} // namespace Tessal::GameCore
