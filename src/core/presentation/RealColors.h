#pragma once

#include "core/base/ItemColor.h"

#include "engine/Math.h"

#include <array>
#include <utility>

namespace Tessal::GameCore {

// The colour each of the six chip colours is drawn with.
class RealColors {
public:
    static constexpr std::array<std::pair<ItemColor, engine::Color>, 6> colors{{
        {ItemColor::Red, {0.85f, 0.11f, 0.0f, 1.0f}},
        {ItemColor::Green, {0.59f, 0.9f, 0.09f, 1.0f}},
        {ItemColor::Blue, {0.04f, 0.41f, 0.99f, 1.0f}},
        {ItemColor::Yellow, {1.0f, 0.84f, 0.0f, 1.0f}},
        {ItemColor::Purple, {0.95f, 0.09f, 0.98f, 1.0f}},
        {ItemColor::Orange, {1.0f, 0.39f, 0.0f, 1.0f}},
    }};

    // The table's colour for a real colour; white for the markers, so their art shows as drawn.
    static constexpr engine::Color Get(ItemColor color) {
        for (const auto& [key, value] : colors)
            if (key == color) return value;
        return engine::Color::White();
    }
};

} // namespace Tessal::GameCore
