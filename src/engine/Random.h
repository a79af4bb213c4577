#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random generator. Ranges are computed by our own code, not by the standard
// distributions, so that a seed gives the same game on every platform.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // Whole number in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Real number in [min, max] inclusive.
    float Range(float min, float max);
    // Real number in [0, 1].
    float Value();
    uint32_t Next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

} // namespace engine
