#pragma once

#include "core/content/INeedToBeSetup.h"
#include "core/content/ISlotModifier.h"
#include "core/level/SlotContent.h"

#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// A modifier that fills its empty slot, every `delay` seconds at most, with one of a weighted list
// of configured contents (each with its own level parameters).
class SlotGeneratorExtended : public ISlotModifier, public INeedToBeSetup {
public:
    struct Case {
        SlotContent content;
        float weight = 1;
    };

    static constexpr std::string_view weight_parameter = "_weight";

    std::vector<Case> cases;
    float delay = 0.2f;

    void Configure(const PrototypeData& data) override;
    void OnSetup(Slot&) override {}
    // Reads one case per parameter (its text is a <case> element) and starts generating.
    void OnSetupByContentInfo(Slot& slot, const SlotContent& info) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, SlotContent& info) override;

    // The case a draw of r in [0, total] falls on; null when the weights run out first.
    const Case* Pick(float r) const;

private:
    engine::Routine Generating();
    void Generate(Slot& into, const Case& chosen);
};

} // namespace Tessal::GameCore
