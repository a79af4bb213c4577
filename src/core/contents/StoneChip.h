#pragma once

#include "core/content/IChip.h"
#include "core/content/IDestroyable.h"
#include "core/content/IGeneratedWithProbability.h"
#include "core/contents/AdjacentDamage.h"

namespace Tessal::GameCore {

// An uncoloured chip that never matches: a match beside it, or a blast on it, breaks it.
class StoneChip : public IChip, public IDestroyable, public IGeneratedWithProbability {
public:
    int destroyReward() const override { return 1; }
    engine::Routine Destroying() override;

    void Initialize() override;
    void OnKill() override;

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}

private:
    AdjacentDamage damage_;
};

} // namespace Tessal::GameCore
