/*
 * Runs what the contents of a slot share: setup, clips, hits and destruction. A hit arrives
 * through Hit, which either peels a layer or starts DestroyingRoutine; that routine spans several
 * frames, raises the game's events in a fixed order, shows the effect, runs the kind's own part
 * and ends by leaving the slot and calling Kill. On the way the content enters the static
 * gravityLockers list, and both the routine's end and OnKill take it out. Configure must run
 * before Initialize, because it stores the effect name that Initialize looks up.
 */
#include "core/content/ISlotContent.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ContentHooks.h"
#include "core/content/ContentParts.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IContentSound.h"
#include "core/content/IDestroyable.h"
#include "core/content/ILayered.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/events/GameEvents.h"

#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// Raises CollectingChipEvent for a content being destroyed in `slot`. A failing listener is logged
// and does not stop the destruction.
void RaiseCollectingChip(const engine::Ref<Slot>& slot) {
    try {
        CollectingChipEvent::trigger(slot);
    } catch (const std::exception& e) {
        engine::Log::Error("CollectingChipEvent listener failed: {}", e.what());
    }
}

} // namespace

void ISlotContent::Configure(const PrototypeData& data) {
    ILiveContent::Configure(data);
    shortName = data.values.String("shortName");
    destroyingEffectName_ = data.destroyingEffect;
}

void ISlotContent::Initialize() {
    ILiveContent::Initialize();
    animator = FindPart<IContentAnimator>(gameObject());
    sound = FindPart<IContentSound>(gameObject());
    // Effects are other prototypes, so they are looked up once the registry is complete.
    if (!destroyingEffect && !destroyingEffectName_.empty()) {
        destroyingEffect = Content::GetPrefab(destroyingEffectName_);
        // A missing effect is not fatal: the handle stays empty and DestroyingRoutine skips the
        // effect step.
        if (!destroyingEffect)
            engine::Log::Error("{}: destroying effect \"{}\" is no prototype", name(), destroyingEffectName_);
    }
    // Comes after the part lookups, since PlayClip silently passes over an empty animator or
    // sound.
    PlayClip("Awake");
}

void ISlotContent::OnKill() {
    // A content killed in mid-destruction never reaches the end of DestroyingRoutine, so its entry
    // has to go here.
    std::erase_if(gravityLockers,
                  [this](const engine::Ref<ISlotContent>& c) { return c.Raw() == this || !c; });
    ILiveContent::OnKill();
}

void ISlotContent::PlayClip(std::string_view clip) {
    if (animator) animator->Play(clip);
    if (sound) sound->Play(clip);
}

void ISlotContent::OnPress() {
    PlayClip("Press");
}

void ISlotContent::OnUnpress() {
    PlayClip("Unpress");
}

bool ISlotContent::isActiveContent() const {
    return slot && slot->isActiveSlot;
}

ILayered* ISlotContent::layered() {
    return dynamic_cast<ILayered*>(this);
}
IDestroyable* ISlotContent::destroyable() {
    return dynamic_cast<IDestroyable*>(this);
}
IColored* ISlotContent::colored() {
    return dynamic_cast<IColored*>(this);
}
const IColored* ISlotContent::colored() const {
    return dynamic_cast<const IColored*>(this);
}

int ISlotContent::Hit(const HitContext& hitContext) {
    if (!isActiveContent()) return 0;
    IDestroyable* kind = destroyable();
    // A content created at match 7 ignores hits while the counter is 7 and takes them from 8 on;
    // the default -1 is below any counter from 0 up. One already being destroyed returns 0, so a
    // second hit pays no second reward.
    if (birthDate >= CurrentMatchDate() || (kind && destroying())) return 0;
    context = hitContext;
    if (ILayered* layers = layered()) {
        // With 3 layers a hit leaves 2 and returns the layer reward; with 1 left it reaches 0 and
        // falls through to the destruction, which pays destroyReward instead.
        layers->SetLayer(layers->layer() - 1);
        if (layers->layer() > 0) {
            layers->OnChangeLayer(layers->layer());
            return layers->destroyLayerReward();
        }
    }
    if (!kind) return 0;
    StartRoutine(DestroyingRoutine(), "Destroying");
    return kind->destroyReward();
}

void ISlotContent::ReleasePressedSlot() {
    // Goes through the slot, so that its pressed flag is cleared and the content on top gets its
    // OnUnpress.
    if (slot && slot->isPressed) slot->OnUnpress();
}

engine::Routine ISlotContent::DestroyingRoutine() {
    // The routine belongs to this content and stops if it dies; the handle is what hooks receive.
    engine::Ref<ISlotContent> self = Self<ISlotContent>();
    IDestroyable* kind = destroyable();
    if (!kind || destroying_) co_return;

    ReleasePressedSlot();
    // Set before the events, so a listener that hits this content again gets 0 from Hit.
    destroying_ = true;
    RaiseCollectingChip(slot);
    Project::onChipCrush.Invoke();
    OnStartDestroying();
    co_await engine::NextFrame{};

    Project::onSlotContentPrepareToDestroy.Invoke(self);
    // Gravity is held from here on, so the entry must go on each way out: by the erase below, or
    // by OnKill if the content dies first.
    gravityLockers.push_back(self);

    engine::Ref<ILiveContent> effect;
    if (destroyingEffect) {
        try {
            effect = Content::Emit<ILiveContent>(destroyingEffect);
        } catch (const std::exception& e) {
            engine::Log::Error("{}: destroying effect not shown: {}", name(), e.what());
        }
    }
    if (effect) {
        // Where the content belongs: an explosion's push may have thrown it off the board.
        effect->transform().SetPosition(slot ? slot->transform().position() : transform().position());
        // The effect takes the content's colour as its own if it can have one, and on its sprites
        // in either case.
        if (const IColored* own = colored()) {
            if (auto* tinted = dynamic_cast<IColored*>(effect.get())) tinted->SetColor(own->color());
            RepaintSprites(effect->gameObject(), own->color());
        }
        // The hook runs after the tinting and before Play, so a kind can still adjust an effect
        // that is placed and coloured.
        OnCreateDestroyingEffect(*effect);
        if (auto player = FindPart<IPlayableEffect>(effect->gameObject())) player->Play();
        // Gives the effect a short head start before the kind's own part; without an effect the
        // wait is a single frame.
        co_await engine::WaitForSeconds(0.05);
        co_await engine::NextFrame{};
    } else {
        co_await engine::NextFrame{};
    }

    // A kind that fails in its own part must still leave the lockers, or gravity would stop for good.
    try {
        engine::Routine own = kind->Destroying();
        co_await own;
    } catch (const std::exception& e) {
        engine::Log::Error("{}: Destroying failed: {}", name(), e.what());
    }

    std::erase_if(gravityLockers, [&](const engine::Ref<ISlotContent>& c) { return c == self || !c; });
    OnEndDestroying();
    // DetachContent clears the slot's side only. This content's `slot` stays set, so the listeners
    // below find the slot freed and can still ask where the content was. Kill comes last so that
    // they receive a live object.
    if (slot) slot->DetachContent(*this);
    Project::onSlotContentDestroyed.Invoke(self);
    Project::onSomeContentDestroyed.Invoke();
    Kill();
}

std::vector<std::string> ISlotContent::ClipNames(bool withPressed) const {
    // A coloured, destroyable chip without layers lists Awake, Landing, Flashing, Destroying,
    // Unpress, Press and, for animations only, Pressed.
    std::vector<std::string> names{"Awake"};
    if (dynamic_cast<const IChip*>(this)) names.emplace_back("Landing");
    names.emplace_back("Flashing");
    if (dynamic_cast<const IDestroyable*>(this)) names.emplace_back("Destroying");
    if (dynamic_cast<const ILayered*>(this)) names.emplace_back("LayerDown");
    if (const IColored* c = colored(); c && ItemColorUtils::IsColored(c->color())) {
        names.emplace_back("Unpress");
        names.emplace_back("Press");
        if (withPressed) names.emplace_back("Pressed");
    }
    return names;
}

std::vector<std::string> ISlotContent::GetAnimationNames() const {
    return ClipNames(true);
}

std::vector<std::string> ISlotContent::GetSoundNames() const {
    return ClipNames(false);
}

void ISlotContent::Setup(Slot& target) {
    transform().SetParent(&target.transform(), false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale({1, 1, 1});
    slot = target.Self<Slot>();
    // Attached after the transform is reset: SetChip reparents with the world position kept, so a
    // chip centred here stays centred.
    target.AttachContent(*this);
}

void ISlotContent::Hide() {
    // Leave the slot now: the object itself goes at the end of the frame, and until then the slot
    // must not shield or hold a content that is no longer in play.
    if (slot) slot->DetachContent(*this);
    Kill();
}

void ISlotContent::Repaint(ISlotContent& content, ItemColor color) {
    IColored* c = content.colored();
    if (!c) return;
    c->SetColor(color);
    RepaintSprites(content.gameObject(), color);
}

} // namespace Tessal::GameCore
