#pragma once

#include "core/boosters/ISingleUseBooster.h"

#include <string>

namespace Tessal::GameCore {

// Gives moves: one effect per move flies from the board's foot to the move counter and adds its
// move on arrival. A move whose effect cannot fly or never arrives is added all the same.
class ExtraMovesBooster : public ISingleUseBooster {
public:
    static constexpr const char* kFromName = "BottomDeep";
    static constexpr const char* kToName = "MovesCounter";
    static constexpr double kStartPause = 0.1;
    static constexpr double kEffectPause = 0.2;

    int movesCount = 5;
    engine::Ref<ILiveContent> effect;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    engine::Routine Logic() override;

private:
    std::string effectName_;
};

} // namespace Tessal::GameCore
