#pragma once

#include "core/HitContext.h"
#include "core/ILiveContent.h"
#include "core/ItemColor.h"
#include "core/int2.h"

#include "engine/Ref.h"

#include <vector>

namespace Tessal::GameCore {

class ISlotContent;
class IChip;
class IBlock;
class ISlotModifier;

// A cell of the field: its coordinate, the block, chip and modifiers it holds, and the hits it
// passes on to them.
class Slot : public ILiveContent {
public:
    int2 position;
    engine::Ref<IBlock> block;
    std::vector<engine::Ref<ISlotModifier>> modifiers;
    bool isPressed = false;
    // Inside the session's active window; hits elsewhere do nothing.
    bool isActiveSlot = false;

    int x() const { return position.x; }
    int y() const { return position.y; }

    engine::Ref<IChip> chip() const { return chip_; }
    // Takes `value` as this slot's chip: the chip held so far is released, `value` leaves the slot
    // it was in and becomes a child of this one. An empty value only releases.
    void SetChip(const engine::Ref<IChip>& value);

    // A chip goes to `chip`, a block to `block`, a modifier joins `modifiers` once.
    void AttachContent(ISlotContent& content);
    // Forgets the content where this slot holds that very content.
    void DetachContent(ISlotContent& content);

    // The block if there is one, else the chip.
    engine::Ref<ISlotContent> GetCurrentContent() const;

    void OnPress();
    void OnUnpress();

    // Score points of the hit: the block alone when there is one, else every modifier and the chip.
    int Hit(const HitContext& context);
    // Hits with no context.
    int HitAndScore();

    // The block's colour when there is a block, else the chip's when it is coloured, else Unknown.
    ItemColor color() const;

private:
    engine::Ref<IChip> chip_;
};

} // namespace Tessal::GameCore
