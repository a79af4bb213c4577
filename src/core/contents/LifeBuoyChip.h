#pragma once

#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDestroyable.h"
#include "core/content/IGeneratedWithProbability.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/IGoalExclusive.h"

namespace Tessal::GameCore {

// The flood level's soda chip: a coloured chip that matches like a plain one, with a point more
// when it goes; the flood goal counts it and the soda reaction keeps one on the board.
class LifeBuoyChip : public IChip,
                     public IColored,
                     public IDestroyable,
                     public IGeneratedWithProbability,
                     public IGoalExclusive,
                     public INeedToBeSetup {
public:
    ItemColor _color = ItemColor::Unknown;

    ItemColor color() const override { return _color; }
    void SetColor(ItemColor value) override { _color = value; }
    int destroyReward() const override { return 1; }
    engine::Routine Destroying() override;
    bool IsCompatibleWithGoal(const ILevelGoal& goal) const override;

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;
};

} // namespace Tessal::GameCore
