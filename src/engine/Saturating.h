#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace engine {

// Counters we store stop at the ends of their type: a count that wrapped would read as a negative
// number of sessions or seconds, and the sanitizers stop on the overflow.
template <std::integral T> constexpr T SaturatingAdd(T a, T b) {
    T out{};
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return out;
}

// A wider value brought into the range of T, its nearest end when outside.
template <std::integral T> constexpr T ClampTo(int64_t value) {
    if (value > static_cast<int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    if (value < static_cast<int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

} // namespace engine
