#pragma once

#include "core/base/ItemColor.h"
#include "core/base/Side.h"
#include "core/session/LevelRule.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class Random;
}

namespace Tessal::GameCore {

// The colour choice of the tap and path rules for the bake's slots of random colour. Those rules
// clear touching groups, so the start wants neighbours of one colour rather than avoiding them:
// the even and odd slots take any colour (the bake's pattern then leaves groups), the unknown
// slots one that matches no straight neighbour, and the final pass asks nothing.
std::optional<std::vector<ItemColor>> GroupColorGeneration(const std::vector<ItemColor>& colors,
                                                           const std::map<Side, ItemColor>& nears,
                                                           LevelRule::GenerationType type,
                                                           engine::Random& random);

} // namespace Tessal::GameCore
