/*
 * Routes the kit's session events into the current user's record through three hooks set by
 * InstallPlayerRecord: a finished session goes to RecordLevelResult, a burned life to the life
 * system, and a request for analytics keys to LevelEventKeys. Each looks up the current user when
 * called and changes nothing without one.
 */
#include "meta/PlayerRecord.h"

#include "core/session/SessionInfo.h"
#include "engine/Saturating.h"
#include "meta/CurrentUser.h"
#include "meta/LifeSystemTask.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvin {
namespace {

using Tessal::GameCore::LevelResult;

// Stops at the top of the range instead of wrapping to a negative count.
void Increment(int32_t& counter) {
    counter = engine::SaturatingAdd(counter, 1);
}

} // namespace

void RecordLevelResult(int level, int score, LevelResult result) {
    CurrentUser* user = CurrentUser::main();
    if (!user) return;
    Increment(user->sessionCount);
    user->UpdateLevelStatistic(level, [&](User::LevelStatistic& s) {
        Increment(s.totalCount);
        switch (result) {
        case LevelResult::Won:
            // Only a win can raise the best score; a lost or escaped session's score is dropped.
            s.bestScore = std::max(s.bestScore, score);
            Increment(s.successedCount);
            break;
        case LevelResult::Lost:
            Increment(s.failedCount);
            break;
        case LevelResult::Escaped:
            Increment(s.escapedCount);
            break;
        }
    });
    user->Save();
}

std::vector<std::string> LevelEventKeys(int level) {
    CurrentUser* user = CurrentUser::main();
    if (!user) return {};
    // The empty update makes the level's statistic when it is missing, so that at() below finds an
    // entry.
    user->UpdateLevelStatistic(level, [](User::LevelStatistic&) {});
    const User::LevelStatistic& s = user->sessions.at(level);
    return {fmt::format("Best Score:{}", s.bestScore),
            fmt::format("Total Session Count:{}", user->sessionCount),
            fmt::format("Session Count:{}", s.totalCount),
            fmt::format("Successed Count:{}", s.successedCount),
            fmt::format("Failed Count:{}", s.failedCount),
            fmt::format("Escaped Count:{}", s.escapedCount)};
}

void InstallPlayerRecord() {
    Tessal::GameCore::InstallPlayerRecordHooks({
        [](const Tessal::GameCore::SessionInfo& session, LevelResult result) {
            RecordLevelResult(session.level(), session.score, result);
        },
        [] {
            if (CurrentUser* user = CurrentUser::main()) user->lifeSystem->BurnLife();
        },
        LevelEventKeys,
    });
}

void RemovePlayerRecord() {
    Tessal::GameCore::InstallPlayerRecordHooks({});
}

} // namespace Quorvin
