/*
 * Passes the session's events on to hooks installed at run time, and to the sound, analytics and
 * UI code. Two function-local statics hold the hook sets, and each hook is tested before it is
 * called, so an empty one is skipped. Installing replaces a whole set, so a default-made set
 * removes the hooks.
 */
#include "core/session/SessionSeams.h"

#include "core/base/AnalyticsSeam.h"
#include "core/presentation/AudioAssistant.h"
#include "core/session/SessionInfo.h"
#include "core/ui/UIPanel.h"

#include <fmt/format.h>

namespace Tessal::GameCore {

namespace {
// Built on first use, so hooks can be installed during static initialisation, whatever order the
// source files are initialised in.
PlayerRecordHooks& Record() {
    static PlayerRecordHooks hooks;
    return hooks;
}
BoosterHooks& Boosters() {
    static BoosterHooks hooks;
    return hooks;
}
} // namespace

void InstallBoosterHooks(BoosterHooks hooks) {
    Boosters() = std::move(hooks);
}

void InstallPlayerRecordHooks(PlayerRecordHooks hooks) {
    Record() = std::move(hooks);
}

void RecordLevelResult(const SessionInfo& session, LevelResult result) {
    if (Record().recordLevelResult) Record().recordLevelResult(session, result);
}

void SendSessionAnalytics(std::string_view eventName, const SessionInfo& session) {
    std::vector<std::string> keys{fmt::format("Level Number:{}", session.level()),
                                  fmt::format("Score:{}", session.score)};
    // The hook returns a vector of its own, so its strings can be moved out.
    if (Record().eventKeys)
        for (std::string& key : Record().eventKeys(session.level()))
            keys.push_back(std::move(key));
    SendKitEvent(eventName, keys);
}

void BurnLife() {
    if (Record().burnLife) Record().burnLife();
}

void PlaySessionSound(std::string_view name) {
    AudioAssistant::Shot(name);
}

bool IsUIAnimationRunning() {
    return UIPanel::RunningAnimations() > 0;
}

std::optional<PlayingMode> BoosterMode() {
    return Boosters().boosterMode ? Boosters().boosterMode() : std::nullopt;
}

// The coroutine holds `session` by reference, so the session must outlive the run.
engine::Routine RunBooster(SessionInfo& session) {
    if (Boosters().runBooster) co_await Boosters().runBooster(session);
}

void ReportDebugValue(std::string_view /*group*/, std::string_view /*name*/, std::string_view /*value*/) {
    // The developer debug panel shows the value here once it exists.
}

} // namespace Tessal::GameCore
