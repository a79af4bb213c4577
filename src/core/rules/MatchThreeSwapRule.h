#pragma once

#include "core/content/IDefault.h"
#include "core/rules/BombMix.h"
#include "core/rules/Combination.h"
#include "core/rules/FieldBoard.h"
#include "core/rules/Move.h"
#include "core/rules/RuleTotals.h"
#include "core/rules/Solution.h"
#include "core/session/LevelRule.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class Slot;

// The rule of swap-to-match levels, and the default rule: the player swaps two neighbouring chips;
// a swap that makes a line of three or more (or a 2 x 2 square) is kept, anything else swings back.
// Matches are ranked, the best ones that do not overlap are resolved, and big ones leave a special
// chip behind as the combination table says. Two special chips listed as a pair mix instead.
class MatchThreeSwapRule : public LevelRule, public IDefault {
public:
    std::vector<Combination> combinations;
    std::vector<BombMix> bombMixes;
    bool squares = true;
    float swap_duration = 0.2f;
    float hint_delay = 10;
    // Solutions and mixes resolved since the player last had control.
    int matchTrick = 0;
    // A mix was made since the last gravity.
    bool mixTrick = false;
    engine::Vec2 startPoint;
    engine::Ref<Slot> pressedSlot;
    bool swaping = false;
    // The two slots of the last player swap or mix: where the next special chip goes if it can.
    static inline std::vector<engine::Ref<Slot>> lastSwaped;

    using Totals = RuleTotals;
    Totals totals;

    void Configure(const PrototypeData& data) override;
    std::vector<std::string> GetSoundNames() const { return {"SwapBegin", "SwapFailed"}; }

    // The matches that pass through one slot.
    std::optional<Solution> MatchAnaliz(const Slot* slot);
    // MatchAnaliz of every active slot in the map's order, the ones that found something.
    std::vector<Solution> FindSolutions();
    bool IsThereAnySolutions() override;
    // Ranks the solutions, resolves the best ones that do not overlap, leaves the special chips.
    engine::Routine MatchSolutions(std::vector<Solution> solutions);

    void Control(bool isBegan, bool isPress, bool IsOverUI, engine::Vec2 point) override;
    void SwapByPlayer(const engine::Ref<Slot>& slot, Side side);
    engine::Routine SwapByPlayerRoutine(engine::Ref<Slot> a, engine::Ref<Slot> b);
    // Every swap that would make a match or a mix: all towards the right first, then all upwards.
    std::vector<Move> FindMoves();
    bool IsThereAnyMoves() override;
    // Exchanges the chips of the move's two slots, without animation.
    void AnalizSwap(const Move& move);
    engine::Routine ShowHint();

    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                          const std::map<Side, ItemColor>& nears,
                                                          GenerationType type) override;
    bool SquaresMatch() const override { return squares; }

    engine::Producer<PlayingMode> SessionModes(PlayingMode forMode) override;

    // The mix listed for two chips' prototype names, in either order; none when they do not mix.
    const BombMix* FindMix(const std::string& first, const std::string& second) const;
    // The field as the searches see it, read now.
    FieldBoard& Capture();

protected:
    // Deals the chips by colour so that no line or square forms and a move exists (ShufflePlan);
    // blind arrangements only when the plan gives up.
    bool ArrangeShuffled(const std::vector<engine::Ref<Slot>>& slots,
                         std::vector<engine::Ref<IChip>>& chips) override;

private:
    engine::Producer<PlayingMode> MatchingPart();
    engine::Producer<PlayingMode> WaitPart();
    engine::Producer<PlayingMode> GravityPart();
    engine::Routine MixSwap(engine::Ref<Slot> a, engine::Ref<Slot> b, const BombMix& mix, bool& success);
    engine::Routine PlainSwap(engine::Ref<Slot> a, engine::Ref<Slot> b, bool& success);
    void PlaySound(std::string_view name);
    bool SwapAllowed(const engine::Ref<Slot>& a, const engine::Ref<Slot>& b) const;

    FieldBoard field_;
    SolutionList solutions_;
    MoveList moves_;
};

} // namespace Tessal::GameCore
