#pragma once

#include "core/base/URandom.h"
#include "engine/Random.h"

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

namespace Tessal::GameCore {

// Reorders a collection so that every element leaves its place: walking down from the last index,
// each entry is swapped with one strictly before it, which makes the result one cycle through all
// elements. `pick(i)` returns an index in 0..i-1.
template <std::ranges::random_access_range R, class Pick>
std::vector<std::ranges::range_value_t<R>> UnsortWith(const R& items, Pick&& pick) {
    const int n = static_cast<int>(std::ranges::size(items));
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<size_t>(i)] = i;
    for (int i = n - 1; i >= 1; --i) {
        // Rounding can never lift the pick to i itself; the clamp keeps the promise regardless.
        const int j = std::clamp(static_cast<int>(pick(i)), 0, i - 1);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    std::vector<std::ranges::range_value_t<R>> out;
    out.reserve(static_cast<size_t>(n));
    for (int index : order)
        out.push_back(std::ranges::begin(items)[index]);
    return out;
}

// With the fixed-sequence generator: j = random.Range(0, i - 1).
template <std::ranges::random_access_range R>
std::vector<std::ranges::range_value_t<R>> Unsort(const R& items, URandom& random) {
    return UnsortWith(items, [&](int i) { return random.Range(0, i - 1); });
}

// With the engine's generator: j uniform in 0..i-1.
template <std::ranges::random_access_range R>
std::vector<std::ranges::range_value_t<R>> Unsort(const R& items, engine::Random& random) {
    return UnsortWith(items, [&](int i) { return random.Range(0, i); });
}

} // namespace Tessal::GameCore
