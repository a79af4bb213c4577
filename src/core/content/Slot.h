#pragma once

#include "core/base/ItemColor.h"
#include "core/base/Side.h"
#include "core/base/int2.h"
#include "core/content/HitContext.h"
#include "core/content/ILiveContent.h"

#include "engine/Ref.h"

#include <functional>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class ISlotContent;
class IChip;
class IBlock;
class ISlotModifier;
class IContentAnimator;
class IColorAwareSprite;
class Slot;

// Column by column from the left, each column from the bottom up (the order of area::GetPoints).
struct Int2Order {
    bool operator()(int2 a, int2 b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};
using SlotMap = std::map<int2, engine::Ref<Slot>, Int2Order>;

// A cell of the field: its coordinate and neighbours, where its chip falls, the block, chip and
// modifiers it holds, and the hits it passes on to them.
class Slot : public ILiveContent {
public:
    // Every slot of the field, and those inside the session's active window.
    static inline SlotMap all;
    static inline SlotMap allActive;
    // The slots the player may touch; none means every slot (tutorials narrow it).
    static inline std::optional<std::vector<int2>> interactive;

    engine::Ref<IColorAwareSprite> highlight;
    int2 position;
    // The eight neighbours (absent ones map to none) and Null -> none, once the field is initialised.
    std::map<Side, engine::Ref<Slot>> nearSlot;
    engine::Ref<IContentAnimator> animator;
    engine::Ref<IBlock> block;
    std::vector<engine::Ref<ISlotModifier>> modifiers;
    bool isPressed = false;
    // For each gravity direction, the slot a chip falls into (none: it stays).
    std::map<Side, engine::Ref<Slot>> falling{{Side::Bottom, {}}};
    // Chips in this slot obey gravity.
    bool gravity = true;
    // Inside the session's active window; hits elsewhere do nothing.
    bool isActiveSlot = false;

    // Neighbours, falling targets and the active window of every slot; then the session's
    // chip-motion model, and every slot interactive.
    static void InitializeAll();
    static void CalculateActiveSlots();
    static engine::Ref<Slot> HasSlot(int2 at);
    static engine::Ref<Slot> HasSlot(int x, int y) { return HasSlot({x, y}); }
    static bool IsInteractive(const Slot& slot);

    // Finds the animator and gives the slot its touch area.
    void Initialize() override;

    int x() const { return position.x; }
    int y() const { return position.y; }
    // The neighbour on that side; a side the map lacks (before InitializeAll) throws.
    engine::Ref<Slot> Item(Side side) const;

    // Recomputes `falling` for each of its directions.
    void CulculateFallingSlot();
    // Moves the chip into the slot it falls to, when gravity allows it now. True when it moved.
    bool GravityReaction();

    engine::Ref<IChip> chip() const { return chip_; }
    // Takes `value` as this slot's chip: the chip held so far is released, `value` leaves the slot
    // it was in and becomes a child of this one, keeping its place in the world. An empty value
    // only releases.
    void SetChip(const engine::Ref<IChip>& value);
    void SetBlock(const engine::Ref<IBlock>& value) { block = value; }

    // A chip goes to `chip`, a block to `block`, a modifier joins `modifiers` once.
    void AttachContent(ISlotContent& content);
    // Forgets the content where this slot holds that very content.
    void DetachContent(ISlotContent& content);

    // The block if there is one, else the chip.
    engine::Ref<ISlotContent> GetCurrentContent() const;
    // The kind of the current content; empty when the slot holds neither.
    std::string GetCurrentType() const;
    // Block (if any), chip (if any), then each modifier.
    std::vector<engine::Ref<ISlotContent>> Contents() const;

    void OnPress();
    void OnUnpress();
    // Shows the highlight tinted with the slot's colour (when physical) and plays "Highlight".
    void Highlight();
    // Plays "Unlight"; without that clip the highlight is hidden at once.
    void Unlight();
    // Repaints the current content, for a physical colour or Unknown.
    void Repaint(ItemColor color);

    // Score points of the hit: the block alone when there is one, else every modifier and the chip.
    int Hit(const HitContext& context);
    // Hits with no context.
    int HitAndScore();

    // Some modifier meets the condition.
    bool CheckModifier(const std::function<bool(ISlotModifier&)>& condition) const;
    // A modifier of kind T is there.
    template <class T> bool GetModifier() const {
        return CheckModifier([](ISlotModifier& m) { return dynamic_cast<T*>(&m) != nullptr; });
    }

    // The block's colour when there is a block, else the chip's when it is coloured, else Unknown.
    ItemColor color() const;

    // One child element per content that is not a big object, named after its prototype, holding
    // the content's own attributes.
    void Serialize(pugi::xml_node element) const;

private:
    // False when the slot has no such clip.
    bool PlaySlotClip(std::string_view clip);

    engine::Ref<IChip> chip_;
};

} // namespace Tessal::GameCore
