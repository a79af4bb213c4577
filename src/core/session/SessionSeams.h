#pragma once

#include "core/base/PlayingMode.h"

#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class SessionInfo;

// The session loop's ties to parts of the game that are built elsewhere (the player profile and
// lives, analytics, the audio assistant, the UI animations, the boosters, the developer panel),
// kept together in one place. Those whose part is not built yet do nothing (or answer "nothing
// going on").

// How a level session ended, for the player's statistics.
enum class LevelResult { Won, Lost, Escaped };

// The player's record is the game's: it installs these when its profile is loaded and removes them
// when the profile goes. Until then a session ends without touching a record or a life.
struct PlayerRecordHooks {
    std::function<void(const SessionInfo&, LevelResult)> recordLevelResult;
    std::function<void()> burnLife;
    // The record's part of a session's event keys, after its number and score: the best score, the
    // sessions of the install and this level's counters.
    std::function<std::vector<std::string>(int level)> eventKeys;
};
void InstallPlayerRecordHooks(PlayerRecordHooks hooks);

// Adds the session to the current user's record (session count, the level's best score and
// counters) and writes the profile to the device.
void RecordLevelResult(const SessionInfo& session, LevelResult result);

// Sends an analytics event ("Level Session Complete", ...) with the session's event keys.
void SendSessionAnalytics(std::string_view eventName, const SessionInfo& session);

// Burns one of the player's lives.
void BurnLife();

// Plays a named sound of the audio assistant (silent without one).
void PlaySessionSound(std::string_view name);

// Whether a UI animation is running: a panel of the page switcher is fading.
bool IsUIAnimationRunning();

// The boosters are a folder above the session: they install how the loop asks for the booster
// assistant's own mode and runs the chosen booster. Without them choosing one costs nothing.
struct BoosterHooks {
    std::function<std::optional<PlayingMode>()> boosterMode;
    std::function<engine::Routine(SessionInfo&)> runBooster;
};
void InstallBoosterHooks(BoosterHooks hooks);

// The booster assistant's own mode while a booster runs; nothing when it has none.
std::optional<PlayingMode> BoosterMode();

// Runs the chosen booster of the session to its end.
engine::Routine RunBooster(SessionInfo& session);

// Shows a value on the developer debug panel, under a group and a name.
void ReportDebugValue(std::string_view group, std::string_view name, std::string_view value);

} // namespace Tessal::GameCore
