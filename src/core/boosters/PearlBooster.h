#pragma once

#include "core/boosters/ISingleUseBooster.h"

namespace Tessal::GameCore {

// A rain of pearls for the tap and path-drawing rules: eight at once in place of plain chips, then
// a chips provider left with the session brings two or three more every five turns.
class PearlBooster : public ISingleUseBooster {
public:
    static constexpr int kFirstPearls = 8;
    static constexpr int kTurnsBetween = 5;
    static constexpr int kMinPerDelivery = 2;
    static constexpr int kMaxPerDelivery = 3;

    bool IsCompatibleWith(const LevelRule& rule) const override;
    // Without a pearl prototype or a session it does nothing (logged).
    engine::Routine Logic() override;
};

} // namespace Tessal::GameCore
