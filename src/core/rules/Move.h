#pragma once

#include "core/base/int2.h"
#include "core/rules/Solution.h"

#include <optional>

namespace Tessal::GameCore {

// A swap the player could make, and what it would make.
struct Move {
    int2 from;
    int2 to;
    // The larger solution of the two slots (the one at `to` among equals); for a mix, one holding
    // just the two chips.
    std::optional<Solution> solution;
    // Sum of the potentials of what the swap makes; 1000 for a mix.
    int potencial = 0;
};

} // namespace Tessal::GameCore
