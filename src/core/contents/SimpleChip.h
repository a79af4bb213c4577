#pragma once

#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDefaultSlotContent.h"
#include "core/content/IDestroyable.h"
#include "core/content/INeedToBeSetup.h"
#include "core/content/IShuffled.h"

namespace Tessal::GameCore {

// The main chip: one plain piece of one colour.
class SimpleChip : public IChip,
                   public IColored,
                   public IDestroyable,
                   public IShuffled,
                   public IDefaultSlotContent,
                   public INeedToBeSetup {
public:
    ItemColor colorValue = ItemColor::Unknown;

    ItemColor color() const override { return colorValue; }
    void SetColor(ItemColor value) override { colorValue = value; }

    int destroyReward() const override { return 1; }
    // One point, then its "Destroying" clip for 0.3 seconds and one more frame.
    engine::Routine Destroying() override;

    bool CanBeSetInNewSlot(const LevelDesign&, const SlotSettings&) const override { return true; }
    // Created in play: a colour of the session, whatever colour was asked.
    void OnSetup(Slot& slot) override;
    // Placed by the level: the entry's "color".
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;
};

} // namespace Tessal::GameCore
