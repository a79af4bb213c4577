#include "core/field/GeneratedChipController.h"

#include "core/content/IGeneratedWithCondition.h"

#include "engine/Random.h"

#include <algorithm>

namespace Tessal::GameCore {

void GeneratedWithProbability::SetProbabilityMask(int2 position, float value) {
    mask_[position] = std::clamp(value, 0.0f, 1.0f);
}

float GeneratedWithProbability::GetMask(int2 position) const {
    auto it = mask_.find(position);
    return it == mask_.end() ? 0.0f : it->second;
}

bool GeneratedWithProbability::CanItBeGenerated(int2 position, engine::Random& random) {
    const float chance = GetMask(position);
    // A chance of 0 never draws, so a level without special chips keeps the engine's draws for
    // the chips it does make. The draw is in [0, 1), so a chance of 1 always wins.
    if (!(chance > 0)) return false;
    const float draw = static_cast<float>(random.Next() >> 8) * (1.0f / 16777216.0f);
    return draw < chance;
}

bool GeneratedWithCondition::GetMask(int2 position) const {
    auto it = mask_.find(position);
    return it != mask_.end() && it->second;
}

bool GeneratedWithCondition::CanItBeGenerated(int2 position, engine::Random& /*random*/) {
    return GetMask(position) && chip && chip->GenerationCondition();
}

} // namespace Tessal::GameCore
