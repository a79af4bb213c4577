#pragma once

// `levelcheck moves ...`: the possible moves and present matches of levels and text boards.
// `argv[0]` is the subcommand's name. Returns the exit status.
int BoardAnalysisCommand(int argc, char** argv);
