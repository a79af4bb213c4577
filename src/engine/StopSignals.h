#pragma once

namespace engine {

// SIGINT and SIGTERM (Ctrl+C, a desktop logging out, a test stopping a run) ask the game to quit
// as a player's quit does, saving the stores, instead of killing it where it stands. Installed at
// the start of the program, before SDL would install its own (SDL keeps handlers it finds). A
// second signal kills as usual, for a game stuck in a frame.
void CatchStopSignals();
// Whether a stop signal came since CatchStopSignals.
bool StopSignalled();

} // namespace engine
