#pragma once

#include <cstdint>
#include <string_view>

namespace Tessal::GameCore {

// A small seeded generator whose sequence is fixed by its formulas alone, so a session's colour mask
// is the same on every platform and every build for one seed.
class URandom {
public:
    static constexpr int32_t m = 325648;
    static constexpr int32_t c = 270312;
    static constexpr int32_t a = 123856;

    int32_t seed;
    int32_t last;

    explicit URandom(int32_t seed_) : seed(seed_), last(seed_) {}

    // A number in [0, 1). Without a key it steps the sequence; with a key it is a fixed function of
    // the seed and the key and leaves the sequence alone.
    float Value(std::string_view key = {});
    // A whole number from min to max, both included.
    int Range(int min, int max);

    // The key's share of a keyed value.
    static int32_t Code(std::string_view key);
    // The key's hash: 32-bit FNV-1a of its bytes, read as a signed number (stable across runs).
    static int32_t Hash(std::string_view key);
};

} // namespace Tessal::GameCore
