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

// The swap rule's colour choice for a slot of random colour, given the matchable colours of its
// neighbours:
// - AllUnkonwn, EvenFinal: the candidates that match no straight neighbour (maybe none);
// - EvenSlots, OddSlots: one candidate, drawn among those that would not complete a line of three
//   through the slot (between two opposite neighbours), or among all when none is left;
// - any other type: nothing.
std::optional<std::vector<ItemColor>> SwapColorGeneration(const std::vector<ItemColor>& colors,
                                                          const std::map<Side, ItemColor>& nears,
                                                          LevelRule::GenerationType type,
                                                          engine::Random& random);

} // namespace Tessal::GameCore
