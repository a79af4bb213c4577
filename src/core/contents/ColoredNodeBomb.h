#pragma once

#include "core/content/IColored.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/NodeBomb.h"

namespace Tessal::GameCore {

// A colour bomb of one colour: its strikes go to the slots of that colour.
class ColoredNodeBomb : public NodeBomb, public IColored, public INeedToBeSetup {
public:
    ItemColor color() const override { return color_; }
    void SetColor(ItemColor value) override { color_ = value; }

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

protected:
    ItemColor OwnTargetColor() const override { return color_; }

private:
    ItemColor color_ = ItemColor::Unknown;
};

} // namespace Tessal::GameCore
