#pragma once

#include "core/rules/RuleTotals.h"
#include "core/session/LevelRule.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <map>
#include <optional>
#include <vector>

namespace Tessal::GameCore {

class ChainLine;
class Slot;

// The rule of path levels: the player drags a path through touching cells of one colour and
// letting go clears it, two cells or more. A path as long as `maxStackSize` lights up every cell
// of its colour, and letting go of it clears them all at once (a super-match).
class MatchChainRule : public LevelRule {
public:
    int maxStackSize = 7;
    // The drawn path; made when the rule starts.
    engine::Ref<ChainLine> line;
    // A path is being drawn.
    bool filling = false;
    int lastStackSize = 0;
    // Super-matches in a row; a normal release or reaching every target resets it.
    int longLineTrick = 0;
    // The tint of the board under the path: the path's colour at this strength (0 to 1).
    ItemColor backgroundColor = ItemColor::Unknown;
    float backgroundStrength = 0;
    RuleTotals totals;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;

    void Control(bool isBegan, bool isPress, bool isOverUI, engine::Vec2 point) override;
    void StartFillingStack();
    void AddSlotToStack(const engine::Ref<Slot>& slot);
    void ReleaseStack();
    engine::Routine ReleaseStackRoutine();
    void OnStackSizeChanged();
    void UpdateStackLine();
    bool CanIWait() const;
    ItemColor GetStackColor() const { return stackColor; }
    bool IsFillingStack() const { return filling; }
    void OnAllTargetsIsReached() { longLineTrick = 0; }
    // The release routine is running.
    bool releasing() const { return releasing_; }

    bool IsThereAnyMoves() override;
    bool IsThereAnySolutions() override { return false; }
    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                          const std::map<Side, ItemColor>& nears,
                                                          GenerationType type) override;
    engine::Producer<PlayingMode> SessionModes(PlayingMode forMode) override;

    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element) override;

private:
    engine::Producer<PlayingMode> WaitPart();
    engine::Producer<PlayingMode> MatchingPart();
    void TintBackground(float strength);
    void ClearPath();

    bool releasing_ = false;
};

} // namespace Tessal::GameCore
