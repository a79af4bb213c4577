#pragma once

#include "core/content/IColored.h"
#include "core/content/INeedToBeSetup.h"
#include "core/contents/NodeBomb.h"

namespace Tessal::GameCore {

// A colour bomb that shows no colour but has chosen one: its strikes go to the slots of that colour.
class NodeGrayBomb : public NodeBomb, public IColored, public INeedToBeSetup {
public:
    // Reads Unknown, so that it never takes part in a match of its colour.
    ItemColor color() const override { return ItemColor::Unknown; }
    void SetColor(ItemColor value) override { chosen_ = value; }

    void OnSetup(Slot& slot) override;
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

protected:
    ItemColor OwnTargetColor() const override { return chosen_; }

private:
    ItemColor chosen_ = ItemColor::Unknown;
};

} // namespace Tessal::GameCore
