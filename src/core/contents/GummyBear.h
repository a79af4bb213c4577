#pragma once

#include "core/base/int2.h"
#include "core/content/IDestroyable.h"
#include "core/contents/IGoalExclusive.h"
#include "core/field/IBigModifier.h"

#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Tessal::GameCore {

// A gummy bear lying under dirt over several slots: freed of all its dirt, the first hit on any of
// its slots collects it.
class GummyBear : public IBigModifier, public IDestroyable, public IGoalExclusive {
public:
    int2 size{2, 3};
    // Where its icon is drawn once it is collected, so that it flies over the board.
    std::string cleanSortingLayer = "Default";
    int cleanSortingOrder = 40;
    engine::Ref<engine::SpriteRenderer> icon;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;

    std::vector<int2> Shape() const override;
    int Hit(const HitContext& hitContext) override;
    int destroyReward() const override { return 10; }
    engine::Routine Destroying() override;
    bool IsCompatibleWithGoal(const ILevelGoal& goal) const override;

    // Some slot of it still has dirt that is not going.
    bool UnderDirt() const;

    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

} // namespace Tessal::GameCore
