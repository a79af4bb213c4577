#pragma once

#include "core/ItemColor.h"

#include "engine/Math.h"

namespace Tessal::GameCore {

// The tint each chip colour is drawn with; colourless values draw the art as it is.
inline engine::Color TintOf(ItemColor color) {
    switch (color) {
    case ItemColor::Red:
        return {0.93f, 0.22f, 0.25f, 1};
    case ItemColor::Green:
        return {0.28f, 0.80f, 0.33f, 1};
    case ItemColor::Blue:
        return {0.22f, 0.50f, 0.96f, 1};
    case ItemColor::Yellow:
        return {1.00f, 0.84f, 0.18f, 1};
    case ItemColor::Purple:
        return {0.66f, 0.34f, 0.92f, 1};
    case ItemColor::Orange:
        return {1.00f, 0.54f, 0.12f, 1};
    default:
        return engine::Color::White();
    }
}

} // namespace Tessal::GameCore
