/*
 * Holds what lies in one cell of the field: at most one block, at most one chip and a list of
 * modifiers. A content's Setup calls AttachContent, its destruction or Hide calls DetachContent,
 * and SetChip links slot and chip on both sides. Presses, colour and type concern the top content,
 * where a block hides the chip; a hit stops at the block or else passes through the modifiers to
 * the chip. Initialize finds the animator, the highlight sprite and the touch area.
 */
#include "core/content/Slot.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Collider2D.h"

#include "core/base/FieldTuning.h"
#include "core/content/ContentParts.h"
#include "core/content/IBigObject.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IColorAwareSprite.h"
#include "core/content/IColored.h"
#include "core/content/IContentAnimator.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"

#include <algorithm>

namespace Tessal::GameCore {

void Slot::Initialize() {
    ILiveContent::Initialize();
    animator = FindPart<IContentAnimator>(gameObject());
    std::vector<IColorAwareSprite*> sprites;
    gameObject().GetComponentsInChildren(sprites, true);
    if (!sprites.empty()) {
        auto* component = dynamic_cast<engine::Component*>(sprites.front());
        // The handle pairs the interface pointer with the lifetime of the component behind it. A
        // sprite on the slot's own object is not hidden below, since that would switch off the
        // whole slot.
        if (component) highlight = engine::Ref<IColorAwareSprite>(component->LifeOf(), sprites.front());
        // Hidden until the slot is highlighted: a field of resting slots costs the frame nothing.
        if (component && component->gameObject().Alive() && &component->gameObject() != &gameObject())
            component->gameObject().SetActive(false);
    }
    // The point probe finds the slot under the player's finger by this square.
    auto* touch = gameObject().GetComponent<engine::Collider2D>();
    // A collider already on the object is reused, but its shape and size are overwritten.
    if (!touch) touch = &gameObject().AddComponent<engine::Collider2D>();
    const float side = FieldTuning::Current().slot_offset;
    touch->shape = engine::ColliderShape::Box;
    touch->size = {side, side};
}

void Slot::SetChip(const engine::Ref<IChip>& value) {
    // Only a chip that still points here loses its link; one that has already moved on keeps its
    // new slot.
    if (chip_ && chip_ != value && chip_->slot == this) chip_->slot.Reset();
    chip_.Reset();
    if (!value) return;
    // When a chip moves from slot A to slot B, B's old chip is unlinked, A lets go of the moving
    // chip, and then B takes it. Without this step both slots would hold it.
    if (Slot* previous = value->slot.get(); previous && previous != this && previous->chip_ == value)
        previous->chip_.Reset();
    chip_ = value;
    // The chip keeps its place in the world and moves to the centre by itself.
    value->transform().SetParent(&transform(), true);
    value->slot = Self<Slot>();
}

void Slot::AttachContent(ISlotContent& content) {
    if (auto* c = dynamic_cast<IChip*>(&content)) {
        SetChip(c->Self<IChip>());
    } else if (auto* b = dynamic_cast<IBlock*>(&content)) {
        // Blocks and modifiers do not get their `slot` here as a chip does in SetChip;
        // ISlotContent::Setup sets it before calling.
        block = b->Self<IBlock>();
    } else if (auto* m = dynamic_cast<ISlotModifier*>(&content)) {
        engine::Ref<ISlotModifier> ref = m->Self<ISlotModifier>();
        if (std::find(modifiers.begin(), modifiers.end(), ref) == modifiers.end()) modifiers.push_back(ref);
    }
}

void Slot::DetachContent(ISlotContent& content) {
    // Only the slot's references are dropped; the content's own `slot` is left as it was.
    if (chip_.Raw() == &content) chip_.Reset();
    if (block.Raw() == &content) block.Reset();
    std::erase_if(modifiers, [&](const engine::Ref<ISlotModifier>& m) { return m.Raw() == &content; });
}

engine::Ref<ISlotContent> Slot::GetCurrentContent() const {
    if (block) return block;
    if (chip_) return chip_;
    return {};
}

std::string Slot::GetCurrentType() const {
    engine::Ref<ISlotContent> current = GetCurrentContent();
    // A content without prototype data has no kind to report, so the result is empty, as for an
    // empty slot.
    if (!current || !current->prototypeData) return {};
    return current->prototypeData->kind;
}

std::vector<engine::Ref<ISlotContent>> Slot::Contents() const {
    std::vector<engine::Ref<ISlotContent>> out;
    if (block) out.emplace_back(block);
    if (chip_) out.emplace_back(chip_);
    for (const engine::Ref<ISlotModifier>& m : modifiers)
        if (m) out.emplace_back(m);
    return out;
}

void Slot::OnPress() {
    if (isPressed) return;
    isPressed = true;
    if (auto current = GetCurrentContent()) current->OnPress();
}

void Slot::OnUnpress() {
    if (!isPressed) return;
    isPressed = false;
    if (auto current = GetCurrentContent()) current->OnUnpress();
}

bool Slot::PlaySlotClip(std::string_view clip) {
    if (!animator) return false;
    const std::vector<std::string> clips = animator->GetClipNames();
    // False tells the caller that nothing was played; Unlight then hides the sprite itself.
    if (std::find(clips.begin(), clips.end(), clip) == clips.end()) return false;
    animator->Play(clip);
    return true;
}

void Slot::Highlight() {
    const ItemColor c = color();
    if (auto* part = dynamic_cast<engine::Component*>(highlight.get())) part->gameObject().SetActive(true);
    // A colour that is not physical leaves the sprite's last tint in place.
    if (ItemColorUtils::IsPhysicalColor(c) && highlight) highlight->SetColor(c, false);
    PlaySlotClip("Highlight");
}

void Slot::Unlight() {
    // With an Unlight clip the sprite object is left active. It is switched off here only when no
    // clip was played and the sprite sits on a child object.
    if (!PlaySlotClip("Unlight"))
        if (auto* part = dynamic_cast<engine::Component*>(highlight.get());
            part && &part->gameObject() != &gameObject())
            part->gameObject().SetActive(false);
}

void Slot::Repaint(ItemColor value) {
    if (!ItemColorUtils::IsPhysicalColor(value) && !ItemColorUtils::IsUnknown(value)) return;
    // Colours the top content only: a chip under a block keeps its colour.
    if (engine::Ref<ISlotContent> current = GetCurrentContent(); current && current->colored())
        ISlotContent::Repaint(*current, value);
}

int Slot::Hit(const HitContext& context) {
    if (!isActiveSlot) return 0;
    // The press ends before the hit, while the pressed content is still in place to be told.
    OnUnpress();
    // The block takes the whole hit: modifiers and chip stay untouched even when it returns 0. The
    // local handle stands apart from `block`, which the hit may reset.
    if (engine::Ref<IBlock> shield = block) return shield->Hit(context);
    int score = 0;
    // A hit may change the list (a modifier destroyed at once); walk a copy of the handles.
    std::vector<engine::Ref<ISlotModifier>> layers = modifiers;
    // Modifiers scoring 10 and 0 and a chip scoring 20 give 30. An earlier hit may have emptied a
    // handle in the copy, hence the test.
    for (const auto& m : layers)
        if (m) score += m->Hit(context);
    if (engine::Ref<IChip> c = chip_) score += c->Hit(context);
    return score;
}

int Slot::HitAndScore() {
    // The floating score belongs to the score popups; the hit and its points are the slot's.
    return Hit(HitContext());
}

bool Slot::CheckModifier(const std::function<bool(ISlotModifier&)>& condition) const {
    for (const engine::Ref<ISlotModifier>& m : modifiers)
        if (m && condition(*m)) return true;
    return false;
}

ItemColor Slot::color() const {
    if (block) {
        // A block without a colour gives Unknown even over a coloured chip; the chip's colour does
        // not show through.
        const IColored* c = block->colored();
        return c ? c->color() : ItemColor::Unknown;
    }
    if (chip_)
        if (const IColored* c = chip_->colored()) return c->color();
    return ItemColor::Unknown;
}

void Slot::Serialize(pugi::xml_node element) const {
    for (const engine::Ref<ISlotContent>& content : Contents()) {
        // Big objects are written once, with the field's big objects.
        if (dynamic_cast<const IBigObject*>(content.get())) continue;
        // The element is named after the content's object, and the content fills in its own
        // attributes.
        content->Serialize(element.append_child(content->gameObject().name().c_str()));
    }
}

} // namespace Tessal::GameCore
