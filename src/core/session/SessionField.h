#pragma once

#include "engine/Routine.h"

namespace Tessal::GameCore {

class SessionInfo;

// The session's use of the field: the field assistant builds and removes it, the settle test tells
// when gravity is over, and the session moves the window of a tall level.

// Builds the current session's field; nothing to build without a field assistant (logged).
engine::Routine CreateSessionField();
// Kills every live content and the field's folder, and forgets the tables of its slots.
void RemoveSessionField();
// No generator waits over an empty slot and no chip moves.
bool SessionFieldIsStill();
// Moves the visible window of a tall level; true when it moved.
bool UpdateSessionWindow(SessionInfo& session, bool force);

} // namespace Tessal::GameCore
