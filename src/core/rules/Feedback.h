#pragma once

#include "engine/Signal.h"

#include <string_view>

namespace Tessal::GameCore {

// The feedback display the swap rule sends its cues to ("Megamatch", "Multimatch", "Mix"). The
// game shows nothing for them; whoever wants a visible effect listens here.
class Feedback {
public:
    static inline engine::Signal<std::string_view> onPlay;

    static void Play(std::string_view name) { onPlay.Invoke(name); }
};

} // namespace Tessal::GameCore
