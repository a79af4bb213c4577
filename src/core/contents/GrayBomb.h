#pragma once

#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/contents/ClickRuleOnly.h"

namespace Tessal::GameCore {

// The click rule's bomb: no colour; it clears the eight slots around itself.
class GrayBomb : public IChip, public IBomb, public ClickRuleOnly {
public:
    int destroyReward() const override { return 3; }
    void Explode() override;
    engine::Routine Destroying() override;
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore
