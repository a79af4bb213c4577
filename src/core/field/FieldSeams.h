#pragma once

#include "core/base/PlayingMode.h"

namespace Tessal::GameCore {

// The field's ties to the session loop, which is built elsewhere, kept together in one place.

// The running session is in play (SessionInfo::current->isPlaying); false without a session.
bool SessionIsPlaying();
// The running rule's mode (its GetMode()); NA without a session or a rule.
PlayingMode CurrentPlayingMode();
// Asks the running rule to switch mode (its SetMode(), which refuses unless the rule waits).
void RequestPlayingMode(PlayingMode mode);
// The session assistant is enabled; true while the scene has no session assistant.
bool SessionAssistantEnabled();
// Adds points to the running session's score (its AddScorePoint()).
void AddSessionScore(int points);

} // namespace Tessal::GameCore
