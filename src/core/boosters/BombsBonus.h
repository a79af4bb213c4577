#pragma once

#include "core/boosters/BonusMoves.h"
#include "core/content/CompleteBonus.h"
#include "core/content/IDefault.h"

#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

class ISlotContent;
class Slot;

// The default completion bonus: each move left becomes a bomb in place of a plain chip, then
// every bomb on the board is set off, one at a time.
class BombsBonus : public CompleteBonus, public IDefault {
public:
    static constexpr const char* kCounterName = "MovesCounter";
    static constexpr double kPlacePause = 0.05;
    static constexpr double kSettlePause = 0.1;
    static constexpr double kSetOffPause = 0.2;
    // A bomb whose flight has not landed by then is put in place at once.
    static constexpr double kMostFlightSeconds = 5;
    // Set-off steps of one run; bombs still there after them cannot go off, and the bonus stops.
    static constexpr int kMostSetOffSteps = 300;
    // Runs that place no bomb: cascades that keep making bombs do not hold the win for ever.
    static constexpr int kMostIdleRuns = 20;

    int bombsCount = 8;
    std::vector<engine::Ref<ISlotContent>> bombTypes;
    engine::Ref<ILiveContent> nodeEffect;
    BonusMoves moves;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    // No bomb kinds: at once. Else once no bomb stands on an active slot and no move is left, or
    // the last run found no plain chip to put a bomb in; also when the bombs left cannot be set
    // off, or runs that place nothing keep finding new ones.
    bool IsComplete() override;
    engine::Routine Logic() override;

    // At most `count` active slots without a block that hold a plain chip, in a random order.
    static std::vector<engine::Ref<Slot>> PickTargets(int count, engine::Random& random);
    // The bombs on active slots.
    static std::vector<engine::Ref<ISlotContent>> BombsOnBoard();

private:
    engine::Routine Place(std::vector<engine::Ref<Slot>> targets);
    engine::Routine SetOff();

    std::vector<std::string> bombNames_;
    std::string nodeEffectName_;
    bool stalled_ = false;
    bool placedNothing_ = false;
    int idleRuns_ = 0;
};

} // namespace Tessal::GameCore
