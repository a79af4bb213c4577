#include "core/base/URandom.h"

#include <cmath>

namespace Tessal::GameCore {

namespace {

// 32-bit signed arithmetic that wraps on overflow, as the formulas are defined.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

float URandom::Value(std::string_view key) {
    int32_t x;
    if (key.empty()) {
        last = Wrap(static_cast<int64_t>(last) * a + c) % m;
        x = last;
    } else {
        x = Wrap(static_cast<int64_t>(seed) + Code(key));
    }
    const float value = static_cast<float>(Wrap(static_cast<int64_t>(a) * x + c));
    return std::fabs(std::fmod(value, static_cast<float>(m))) / static_cast<float>(m);
}

int URandom::Range(int min, int max) {
    const float span = static_cast<float>(max + 1 - min);
    return static_cast<int>(std::floor(static_cast<float>(min) + span * Value()));
}

int32_t URandom::Code(std::string_view key) {
    // The remainder of the hash is exact in integers; the cube and its remainder are taken in
    // single precision.
    const int32_t reduced = Hash(key) % 9651348;
    const float cube = static_cast<float>(std::pow(static_cast<double>(reduced), 3.0));
    return static_cast<int32_t>(std::fmod(cube, 7645289.0f));
}

int32_t URandom::Hash(std::string_view key) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : key) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

} // namespace Tessal::GameCore
