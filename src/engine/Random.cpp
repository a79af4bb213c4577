/*
 * Scales raw 32-bit draws into ranges; a real number uses one draw, a whole number one or more,
 * and an empty whole-number range none.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased and identical everywhere.
    uint64_t m = static_cast<uint64_t>(Next()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 6 it is 4, so low words 0 to 3 are drawn again.
        uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    return static_cast<float>(Next() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine
