#pragma once

#include "core/session/SessionSeams.h"

#include <string>
#include <vector>

namespace Quorvin {

// How the kit's level sessions reach the current user's record: results into the statistics, the
// life burned on a loss or a quit, and the record's counters in the session's analytics keys.
void InstallPlayerRecord();
void RemovePlayerRecord();

// A finished session, as the level's statistic and the session count record it; then saved.
void RecordLevelResult(int level, int score, Tessal::GameCore::LevelResult result);
// "Best Score:", "Total Session Count:", "Session Count:", "Successed Count:", "Failed Count:",
// "Escaped Count:" of the level (its statistic made when missing); nothing without a current user.
std::vector<std::string> LevelEventKeys(int level);

} // namespace Quorvin
