#pragma once

#include "core/base/PlayingMode.h"

#include <string_view>

namespace Tessal::GameCore {

// The mode's name as the code writes it, for logs and the debug panel.
constexpr std::string_view ToString(PlayingMode mode) {
    switch (mode) {
    case PlayingMode::NA:
        return "NA";
    case PlayingMode::Wait:
        return "Wait";
    case PlayingMode::Matching:
        return "Matching";
    case PlayingMode::Gravity:
        return "Gravity";
    case PlayingMode::Reaction:
        return "Reaction";
    case PlayingMode::TargetChecking:
        return "TargetChecking";
    case PlayingMode::Shuffle:
        return "Shuffle";
    case PlayingMode::ResourceChecking:
        return "ResourceChecking";
    case PlayingMode::Bonus:
        return "Bonus";
    case PlayingMode::YouWin:
        return "YouWin";
    case PlayingMode::YouLose:
        return "YouLose";
    case PlayingMode::Booster:
        return "Booster";
    }
    return "?";
}

} // namespace Tessal::GameCore
