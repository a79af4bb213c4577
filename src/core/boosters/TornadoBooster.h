#pragma once

#include "core/boosters/IMultipleUseBooster.h"

namespace Tessal::GameCore {

// Reshuffles the board; the touched cell only confirms the use. Paid only when the reshuffle
// worked: a failed one puts every chip back where it was and costs nothing.
class TornadoBooster : public IMultipleUseBooster {
public:
    // The pause before the reshuffle, and how often the glide is looked at.
    static constexpr double kPause = 0.1;

    bool reshuffled = false;

    engine::Routine Logic() override;
};

} // namespace Tessal::GameCore
