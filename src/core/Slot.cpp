#include "core/Slot.h"

#include "engine/Transform.h"

#include "core/IBlock.h"
#include "core/IChip.h"
#include "core/IColored.h"
#include "core/ISlotModifier.h"

#include <algorithm>

namespace Tessal::GameCore {

void Slot::SetChip(const engine::Ref<IChip>& value) {
    // The old chip's link is cleared only while it still points here; a chip that has already
    // moved on keeps its new slot.
    if (chip_ && chip_ != value && chip_->slot == this) chip_->slot.Reset();
    chip_.Reset();
    if (!value) return;
    // Reads the chip's old slot before the link is overwritten below. That slot lets go only if it
    // still holds this very chip, so a chip it has taken since is not dropped.
    if (Slot* previous = value->slot.get(); previous && previous != this && previous->chip_ == value)
        previous->chip_.Reset();
    chip_ = value;
    // The chip keeps its place in the world and moves to the centre by itself.
    value->transform().SetParent(&transform(), true);
    value->slot = Self<Slot>();
}

void Slot::AttachContent(ISlotContent& content) {
    // Only a chip needs SetChip, for its link back and its parent; blocks and modifiers are just
    // stored. Content of no known kind is ignored.
    if (auto* c = dynamic_cast<IChip*>(&content)) {
        SetChip(c->Self<IChip>());
    } else if (auto* b = dynamic_cast<IBlock*>(&content)) {
        block = b->Self<IBlock>();
    } else if (auto* m = dynamic_cast<ISlotModifier*>(&content)) {
        engine::Ref<ISlotModifier> ref = m->Self<ISlotModifier>();
        if (std::find(modifiers.begin(), modifiers.end(), ref) == modifiers.end()) modifiers.push_back(ref);
    }
}

void Slot::DetachContent(ISlotContent& content) {
    // Clears this slot's side only; the content's own link to the slot is not touched here.
    if (chip_.Raw() == &content) chip_.Reset();
    if (block.Raw() == &content) block.Reset();
    std::erase_if(modifiers, [&](const engine::Ref<ISlotModifier>& m) { return m.Raw() == &content; });
}

engine::Ref<ISlotContent> Slot::GetCurrentContent() const {
    if (block) return block;
    if (chip_) return chip_;
    return {};
}

void Slot::OnPress() {
    // Repeated presses reach the content once, until OnUnpress clears the flag.
    if (isPressed) return;
    isPressed = true;
    if (auto current = GetCurrentContent()) current->OnPress();
}

void Slot::OnUnpress() {
    if (!isPressed) return;
    isPressed = false;
    if (auto current = GetCurrentContent()) current->OnUnpress();
}

int Slot::Hit(const HitContext& context) {
    if (!isActiveSlot) return 0;
    // The press is released first, while the content that is about to be hit is still in place.
    OnUnpress();
    // The block shields what lies under it: if it scores 3, the result is 3 and neither modifiers
    // nor chip are hit. Without it, modifiers scoring 1 and 2 and a chip scoring 1 give 4.
    if (engine::Ref<IBlock> shield = block) return shield->Hit(context);
    int score = 0;
    // A hit may change the list (a modifier destroyed at once); walk a copy of the handles.
    std::vector<engine::Ref<ISlotModifier>> layers = modifiers;
    for (const auto& m : layers)
        if (m) score += m->Hit(context);
    // The chip is read after the modifiers were hit, so one they removed or replaced is not hit by
    // mistake. The local handle stays set even if the hit empties chip_.
    if (engine::Ref<IChip> c = chip_) score += c->Hit(context);
    return score;
}

int Slot::HitAndScore() {
    // The floating score belongs to the score popups; the hit and its points are the slot's.
    return Hit(HitContext());
}

ItemColor Slot::color() const {
    if (block) {
        // An uncoloured block gives Unknown even over a coloured chip, so the hidden chip's colour
        // does not show through.
        const IColored* c = block->colored();
        return c ? c->color() : ItemColor::Unknown;
    }
    if (chip_)
        if (const IColored* c = chip_->colored()) return c->color();
    return ItemColor::Unknown;
}

} // namespace Tessal::GameCore
