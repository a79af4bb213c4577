#pragma once

#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/INeedToBeSetup.h"

namespace Tessal::GameCore {

// What the coloured special chips share: a colour drawn from the level's colours when it is not a
// real one, the level's "color" parameter when the level places them, the colour in saved sessions,
// and the detonation that hits their own slot.
class ColoredBombChip : public IChip, public IColored, public IBomb, public INeedToBeSetup {
public:
    ItemColor color() const override { return _color; }
    void SetColor(ItemColor value) override { _color = value; }

    int destroyReward() const override { return 3; }
    void Explode() override;

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

protected:
    ItemColor _color = ItemColor::Unknown;
};

} // namespace Tessal::GameCore
