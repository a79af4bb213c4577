#pragma once

#include "core/base/ItemColor.h"

#include "engine/Math.h"
#include "engine/Signal.h"

namespace Tessal::GameCore {

// The floating score numbers over the field. Here the request and its hook; the number's look
// belongs to the bonus effects.
class ScoreEffect {
public:
    // Position (world), points, colour, size.
    static inline engine::Signal<engine::Vec3, int, ItemColor, float> onShow;

    // Only points above 0 are shown.
    static void ShowScore(engine::Vec3 position, int points, ItemColor color, float size) {
        if (points > 0) onShow.Invoke(position, points, color, size);
    }
};

} // namespace Tessal::GameCore
