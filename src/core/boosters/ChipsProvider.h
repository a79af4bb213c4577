#pragma once

#include "core/session/IReactionProvider.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class ISlotContent;

// Keeps bringing chips for the rest of the level: every `moves` turns it puts a few chips of its
// prototypes in place of plain chips. Registered with the session, it is saved with it.
class ChipsProvider : public IReactionProvider {
public:
    // Whole numbers from min to max, both included; saved as "min max".
    struct IntRange {
        int min = 0;
        int max = 0;
        int Draw() const;
        std::string ToText() const;
        // None for text that is not two whole numbers with min ≤ max.
        static std::optional<IntRange> Parse(std::string_view text);
    };
    // The pause between two chips of one delivery.
    static constexpr double kChipPause = 0.1;
    // Chips a delivery brings after the first one.
    static constexpr int kDeliveryChips = 2;

    int moves = 0;
    IntRange movesPeriod{5, 5};
    IntRange chipsCount{2, 3};
    std::vector<engine::Ref<ISlotContent>> prefabs;

    // Draws `moves` from the period.
    void DrawMoves();
    // `count` chips (drawn from chipsCount when negative), one every kChipPause; a chip for which no
    // plain chip is left is not added.
    engine::Routine AddChips(int count);
    // One turn: a delivery once `moves` runs out.
    engine::Routine Reaction();

    std::function<engine::Routine()> GetReactorLogic() override;
    void Serialize(pugi::xml_node element) const override;
    // Reads what Serialize wrote. A prototype name the registry lacks, or a range with its minimum
    // above its maximum, is skipped with a logged warning; the rest is kept.
    void Deserizalie(pugi::xml_node element) override;
};

} // namespace Tessal::GameCore
