#pragma once

#include "core/boosters/BonusMoves.h"
#include "core/content/CompleteBonus.h"

#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

class Slot;

// A completion bonus of air strikes: each move left sends a rocket down on a random cell, lower-left
// cells first; a strike hits the cell and its eight neighbours.
class AirstrikeBonus : public CompleteBonus {
public:
    static constexpr double kLaunchPause = 0.1;
    static constexpr double kCheckPause = 0.3;
    static constexpr float kScoreSize = 2;

    int bombsCount = 8;
    engine::Ref<ILiveContent> rocketEffect;
    BonusMoves moves;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    // No move left, or no cell to strike was found.
    bool IsComplete() override;
    engine::Routine Logic() override;

    // At most `count` active slots drawn at random, in order of x + y.
    static std::vector<engine::Ref<Slot>> PickTargets(int count, engine::Random& random);
    // One strike: a move burnt, chips pushed away, the cell and its neighbours hit, the points shown.
    void Hit(Slot& slot);

private:
    std::string rocketName_;
    bool nothingToStrike_ = false;
};

} // namespace Tessal::GameCore
