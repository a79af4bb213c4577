#include "core/session/SessionSeams.h"

#include "core/base/AnalyticsSeam.h"
#include "core/presentation/AudioAssistant.h"
#include "core/session/SessionInfo.h"
#include "core/ui/UIPanel.h"

#include <fmt/format.h>

namespace Tessal::GameCore {

void RecordLevelResult(const SessionInfo& /*session*/, LevelResult /*result*/) {
    // The player profile keeps these counters; it takes them here once it exists.
}

void SendSessionAnalytics(std::string_view eventName, const SessionInfo& session) {
    // The first two of the session's event keys; the counters that follow them live in the
    // player profile and join once it exists.
    SendKitEvent(eventName,
                 {fmt::format("Level Number:{}", session.level()), fmt::format("Score:{}", session.score)});
}

void BurnLife() {
    // The life system burns a life here once it exists.
}

void PlaySessionSound(std::string_view name) {
    AudioAssistant::Shot(name);
}

bool IsUIAnimationRunning() {
    return UIPanel::RunningAnimations() > 0;
}

std::optional<PlayingMode> BoosterMode() {
    return std::nullopt;
}

engine::Routine RunBooster(SessionInfo& /*session*/) {
    // The booster assistant runs the chosen booster here once it exists; until then choosing one
    // costs nothing and the loop goes back to matching.
    co_return;
}

void ReportDebugValue(std::string_view /*group*/, std::string_view /*name*/, std::string_view /*value*/) {
    // The developer debug panel shows the value here once it exists.
}

} // namespace Tessal::GameCore
