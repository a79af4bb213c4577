/*
 * Declares a chip that explodes in lines and has no colour, with its directions read from the
 * prototype.
 */
#pragma once

#include "core/base/int2.h"
#include "core/content/IBomb.h"
#include "core/content/IChip.h"
#include "core/contents/ClickRuleOnly.h"
#include "core/contents/LineDirections.h"

#include <vector>

namespace Tessal::GameCore {

// The click rule's line bomb: a line bomb without a colour.
class CrossGrayBomb : public IChip, public IBomb, public ClickRuleOnly {
public:
    LineDirections directions;
    bool animating = false;

    void Configure(const PrototypeData& data) override;
    int destroyReward() const override { return 3; }
    void Explode() override;
    engine::Routine Destroying() override;
    void OnCreateDestroyingEffect(ILiveContent& effect) override;
    std::vector<Side> Sides() const { return directions.Sides(); }
    static void Hit(int2 coord, int offset, Side offsetSide, std::vector<int2>& hitted,
                    const HitContext& context);

    // Both are empty because there is no state to carry over: the directions come from the
    // prototype through Configure, and the chip has no colour or layer count.
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore
