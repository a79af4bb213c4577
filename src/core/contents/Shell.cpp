/*
 * Turns matches beside a big block, and hits on it, into pearls placed on plain chips. Setup
 * records the neighbouring slots in hitterSlots; a matched chip destroyed in one of them makes the
 * shell hit its own slot. Hit calls EditPearl, which picks a random plain chip and either replaces
 * it at once or sends a flight that does so on arrival. The flying_ list keeps two flights from
 * sharing a target.
 */
#include "core/contents/Shell.h"

#include "core/base/Project.h"
#include "core/base/Utils.h"
#include "core/content/Content.h"
#include "core/content/IChip.h"
#include "core/content/IDefaultSlotContent.h"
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

Shell::~Shell() {
    // Covers a shell destroyed without OnKill, which sets the id to 0 once it has removed the
    // listener.
    if (listening_ != 0) Project::onSlotContentPrepareToDestroy.RemoveListener(listening_);
}

void Shell::Configure(const PrototypeData& data) {
    IBigBlock::Configure(data);
    referenceName_ = data.values.String("reference");
    nodeEffectName_ = data.values.String("nodeEffect");
}

void Shell::Initialize() {
    IBigBlock::Initialize();
    // Prototypes name each other, so they are looked up once the registry is complete.
    if (!reference && !referenceName_.empty()) {
        reference = Content::GetPrefab(referenceName_);
        if (!reference) engine::Log::Error("{}: reference \"{}\" is no prototype", name(), referenceName_);
    }
    // A missing node effect is not logged: EditPearl then places the pearl without a flight, as it
    // does when there is no "Emitter" child.
    if (!nodeEffect && !nodeEffectName_.empty()) nodeEffect = Content::GetPrefab(nodeEffectName_);
    if (engine::Transform* at = transform().Find("Emitter")) emitter = at->gameObject().Self();
    // The listener holds a reference and tests it, so an event that comes after the shell is gone
    // does nothing.
    engine::Ref<Shell> self = Self<Shell>();
    listening_ = Project::onSlotContentPrepareToDestroy.AddListener(
        LifeOf(), [self](const engine::Ref<ISlotContent>& destroyed) {
            if (self && destroyed) self->OnContentDestroyed(destroyed);
        });
}

void Shell::OnKill() {
    if (listening_ != 0) Project::onSlotContentPrepareToDestroy.RemoveListener(listening_);
    listening_ = 0;
    IBigBlock::OnKill();
}

// Collects each outside neighbour once, even if it touches two covered slots. A 2 x 2 shell with
// slots all around it gets 8 hitters; corner slots are not among them.
void Shell::FindHitters() {
    hitterSlots.clear();
    for (const engine::Ref<Slot>& covered : slots) {
        if (!covered) continue;
        for (Side side : Utils::straightSides) {
            auto found = covered->nearSlot.find(side);
            if (found == covered->nearSlot.end() || !found->second) continue;
            const engine::Ref<Slot>& near = found->second;
            if (std::find(slots.begin(), slots.end(), near) != slots.end()) continue;
            if (std::find(hitterSlots.begin(), hitterSlots.end(), near) == hitterSlots.end())
                hitterSlots.push_back(near);
        }
    }
}

void Shell::OnContentDestroyed(const engine::Ref<ISlotContent>& destroyed) {
    // Only chips destroyed by matching count, so a blast beside the shell makes no pearl through
    // this path.
    if (destroyed->context.reason != HitReason::Matching || !dynamic_cast<IChip*>(destroyed.get())) return;
    if (!destroyed->slot) return;
    if (std::find(hitterSlots.begin(), hitterSlots.end(), destroyed->slot) == hitterSlots.end()) return;
    if (engine::Ref<Slot> at = slot) BombTools::HitAndShow(*at, HitContext());
}

int Shell::Hit(const HitContext& hitContext) {
    // An inactive shell takes no hit: no clip, no pearl, and 0 returned.
    if (!isActiveContent()) return 0;
    PlayClip("Hit");
    EditPearl();
    return IBigBlock::Hit(hitContext);
}

namespace {

// A chip already being destroyed does not count, so no pearl is aimed at a piece that is on its
// way out.
bool HoldsPlainChip(const Slot& s) {
    engine::Ref<ISlotContent> current = s.GetCurrentContent();
    return current && dynamic_cast<IChip*>(current.get()) &&
           dynamic_cast<IDefaultSlotContent*>(current.get()) && !current->destroying();
}

// One active slot holding a plain chip, none of `skip`; none when there is no such slot.
engine::Ref<Slot> RandomPlainChip(engine::Random& random, const std::vector<engine::Ref<Slot>>& skip) {
    std::vector<engine::Ref<Slot>> plain;
    for (const auto& [at, s] : Slot::allActive)
        if (s && HoldsPlainChip(*s) && std::find(skip.begin(), skip.end(), s) == skip.end())
            plain.push_back(s);
    // Must come before the draw, which needs at least one entry to index.
    if (plain.empty()) return {};
    return plain[static_cast<size_t>(random.Range(0, static_cast<int>(plain.size())))];
}

} // namespace

void Shell::EditPearl() {
    FieldAssistant* field = FieldAssistant::main();
    if (!field || !reference) return;
    const engine::Ref<Slot> target = RandomPlainChip(engine().random(), flying_);
    if (!target) return;
    const engine::Ref<ISlotContent> made = engine::RefCast<ISlotContent>(reference);
    // The flight needs both an effect and a starting point; without either, the pearl is placed
    // straight away.
    if (!nodeEffect || !emitter) {
        field->Add(made, target.get(), ItemColor::Unknown);
        return;
    }
    engine::Ref<StrikeEffect> flight =
        StrikeEffect::Make(nodeEffect, world(), emitter->transform().position());
    if (field->sceneFolder) flight->transform().SetParent(&field->sceneFolder->transform(), true);
    flight->SetTarget(*target);
    // Held until onReach removes it, so hits made during the flight choose other slots.
    flying_.push_back(target);
    engine::Ref<Shell> self = Self<Shell>();
    // The shell may be gone when the flight lands. The pearl still goes to its target if that
    // holds a plain chip, but a replacement is sought only while the shell exists, since the
    // search uses its random source and flying_ list.
    flight->onReach = [self, target, made] {
        if (self) std::erase(self->flying_, target);
        FieldAssistant* f = FieldAssistant::main();
        if (!f || !made) return;
        // The chip aimed at may have fallen away or gone meanwhile: the pearl takes another.
        engine::Ref<Slot> at = target && HoldsPlainChip(*target) ? target : engine::Ref<Slot>();
        if (!at && self) at = RandomPlainChip(self->engine().random(), self->flying_);
        if (at) f->Add(made, at.get(), ItemColor::Unknown);
    };
    // Launched last, once the target and the arrival handler are set.
    flight->Launch();
}

} // namespace Tessal::GameCore
