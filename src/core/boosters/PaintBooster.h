#pragma once

#include "core/boosters/ISingleUseBooster.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

class Slot;

// Paints a patch of coloured cells one colour of the level, spreading from a random cell to its
// neighbours. It belongs with the tap and path-drawing rules only.
class PaintBooster : public ISingleUseBooster {
public:
    static constexpr const char* kFromName = "BottomDeep";
    static constexpr const char* kSound = "WeedCrush";
    static constexpr double kPause = 0.1;

    int chipsCount = 12;
    // Editor data the routine does not use.
    std::string paintEffect;
    engine::Ref<ILiveContent> rocektEffect;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    bool IsCompatibleWith(const LevelRule& rule) const override;
    engine::Routine Logic() override;

    // The cells to paint, in painting order: at most `count` coloured cells, each after the first
    // a neighbour of the one before when one is left, else any. Empty when no cell is coloured.
    static std::vector<engine::Ref<Slot>> PickPatch(int count, engine::Random& random);

private:
    std::string rocketName_;
};

} // namespace Tessal::GameCore
