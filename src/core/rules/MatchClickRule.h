#pragma once

#include "core/rules/BombMix.h"
#include "core/rules/RuleTotals.h"
#include "core/session/LevelRule.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class IChip;
class ISlotContent;
class Slot;
struct PrototypeNode;

// The rule of tap levels: a tap on a cell clears the whole group of touching cells of its colour,
// at least two; a big group leaves a special chip where it was tapped, and the chips of a group
// that would leave one carry that chip's picture while the player chooses. A tapped bomb goes off,
// or mixes with a neighbouring chip the mix table pairs it with.
class MatchClickRule : public LevelRule {
public:
    // A row of the table of special chips, read top to bottom: the first row a group fits says
    // which chip it leaves. Extents count rows and columns between the group's outermost cells.
    struct Combination {
        std::string bombName;
        int minCount = 4;
        int minVCount = 0;
        int minHCount = 0;
        // The picture the group's chips show while the group would make this chip.
        std::string helper;
        // Taller than wide (true) or wider than tall (false); ignored when both extents are equal.
        bool vert = false;

        // Whether a group of these contents leaves this row's chip.
        bool IsSuitable(const std::vector<engine::Ref<ISlotContent>>& contents) const;
        engine::Ref<IChip> bomb() const;
        static Combination Read(const PrototypeNode& node);
    };

    std::vector<Combination> combinations;
    std::vector<BombMix> bombMixes;
    // Kept as editor data; the tap rule gives no hints (its helpers show the groups instead).
    float hint_delay = 10;
    // A mix happened since the last gravity.
    bool mixTrick = false;
    // A tap routine is running.
    bool matching = false;
    RuleTotals totals;

    void Configure(const PrototypeData& data) override;

    void Control(bool isBegan, bool isPress, bool isOverUI, engine::Vec2 point) override;
    // The tap on one slot: a group cleared, a bomb set off or mixed; nothing outside Wait.
    engine::Routine Match(engine::Ref<Slot> slot);
    // Extends `group` with the slot and every touching slot of a matching colour, recursively.
    std::vector<engine::Ref<Slot>> Matcher(const engine::Ref<Slot>& slot,
                                           std::vector<engine::Ref<Slot>> group);
    // Every group of two or more on the field, in the map's order.
    std::vector<std::vector<engine::Ref<Slot>>> FindMoves();
    bool IsThereAnyMoves() override;
    bool IsThereAnySolutions() override { return false; }

    void ShowHelpers();
    void HideHelpers();
    static void ShowHelper(ISlotContent& content, const std::string& picture);
    // The first row of the table the group's contents fit; none when the group leaves nothing.
    const Combination* SuitableCombination(const std::vector<engine::Ref<ISlotContent>>& contents) const;

    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                          const std::map<Side, ItemColor>& nears,
                                                          GenerationType type) override;
    engine::Producer<PlayingMode> SessionModes(PlayingMode forMode) override;

private:
    engine::Producer<PlayingMode> WaitPart();
    engine::Producer<PlayingMode> MatchingPart();
    engine::Producer<PlayingMode> GravityPart();
    engine::Routine TapGroup(engine::Ref<Slot> tapped, std::vector<engine::Ref<Slot>> group);
    engine::Routine TapBomb(engine::Ref<Slot> tapped);
    engine::Routine MixBomb(engine::Ref<Slot> tapped, engine::Ref<IChip> second, BombMix mix);
};

} // namespace Tessal::GameCore
