#include "core/rules/Feedback.h"

#include "core/presentation/AudioAssistant.h"
#include "core/session/SessionInfo.h"

#include <fmt/format.h>

namespace Tessal::GameCore {

std::string Feedback::ScoreBonusText(const ScoreBonus& record) {
    return fmt::format("{}\n<size=60%>+{}</size>", record.text, record.score);
}

engine::Routine Feedback::Playing(ScoreBonus record) {
    if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current)
        session->AddScorePoint(record.score);
    if (!showText || (isShowing && isShowing())) co_return;
    showText(ScoreBonusText(record));
    if (!record.clip.empty()) AudioAssistant::Shot(record.clip);
    double waited = 0;
    // Counted in unscaled time: a paused game does not hold the display for ever either.
    while (isShowing && isShowing() && waited < kMostShowSeconds) {
        co_await engine::WaitForSecondsRealtime(0.1);
        waited += 0.1;
    }
}

} // namespace Tessal::GameCore
