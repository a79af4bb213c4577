#pragma once

#include "core/base/int2.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Tessal::GameCore {

// Hashes a cell by its two numbers, for maps on hot paths; int2's own hash goes through its text
// form, which is far slower.
struct CellHash {
    size_t operator()(int2 p) const {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) |
                                     static_cast<uint32_t>(p.y));
    }
};

} // namespace Tessal::GameCore
