#pragma once

#include "core/contents/IChipMix.h"

#include <optional>
#include <string_view>

namespace Tessal::GameCore {

class IMixable;

// The mix led by one of the two chips' own mixing routine.
class IMixableChipMix : public IChipMix {
public:
    static constexpr std::string_view kNoMixable =
        "IMixableChipMix: one of mixed chips must implement IMixable interface";

    // The leading chip's mixing routine.
    std::optional<engine::Routine> logic;

    void Prepare(IChip& firstChip, IChip& secondChip) override;
    engine::Routine Destroying() override;

    // Which of the two leads: the first only when its priority is greater. Throws kNoMixable when
    // neither is mixable.
    static bool FirstLeads(const IMixable* first, const IMixable* second);
};

} // namespace Tessal::GameCore
