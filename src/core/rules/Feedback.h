#pragma once

#include "core/session/LevelRule.h"

#include "engine/Routine.h"
#include "engine/Signal.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

// The feedback display the swap rule sends its cues to ("Megamatch", "Multimatch", "Mix"). The
// game shows nothing for them; whoever wants a visible effect listens here.
class Feedback {
public:
    using ScoreBonus = LevelRule::ScoreBonus;
    // A display that stays up longer than this no longer holds a score bonus back.
    static constexpr double kMostShowSeconds = 5;

    static inline engine::Signal<std::string_view> onPlay;
    // The display of a score bonus's text, and whether its animation is still playing; without
    // them the points are still added and nothing shows.
    static inline std::function<void(std::string_view text)> showText;
    static inline std::function<bool()> isShowing;

    static void Play(std::string_view name) { onPlay.Invoke(name); }

    // "{text}\n<size=60%>+{score}</size>".
    static std::string ScoreBonusText(const ScoreBonus& record);
    // Adds the record's points; unless a score bonus is on show, shows its text, plays its sound
    // once and waits while the display plays (at most kMostShowSeconds).
    static engine::Routine Playing(ScoreBonus record);
};

} // namespace Tessal::GameCore
