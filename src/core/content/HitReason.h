#pragma once

#include <cstdint>

namespace Tessal::GameCore {

// What a hit comes from.
enum class HitReason : int32_t {
    Unknown = 0,
    Matching = 1,
    BombExplosion = 2,
    Reaction = 3,
};

} // namespace Tessal::GameCore
