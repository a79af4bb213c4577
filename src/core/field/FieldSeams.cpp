/*
 * Gives the field a narrow view of the running session and its assistant. Both are looked up
 * afresh on every call, so a session that starts or ends needs no notice here, and reads and
 * requests alike tolerate their absence.
 */
#include "core/field/FieldSeams.h"

#include "core/session/LevelRule.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionInfo.h"

namespace Tessal::GameCore {

bool SessionIsPlaying() {
    const SessionInfo* session = SessionInfo::current.get();
    return session && session->isPlaying;
}

PlayingMode CurrentPlayingMode() {
    const SessionInfo* session = SessionInfo::current.get();
    const LevelRule* rule = session ? session->rule.get() : nullptr;
    return rule ? rule->GetMode() : PlayingMode::NA;
}

void RequestPlayingMode(PlayingMode mode) {
    SessionInfo* session = SessionInfo::current.get();
    // Without a session or a rule the request is dropped silently.
    if (LevelRule* rule = session ? session->rule.get() : nullptr) rule->SetMode(mode);
}

bool SessionAssistantEnabled() {
    const SessionAssistant* assistant = SessionAssistant::main();
    return !assistant || assistant->isActiveAndEnabled();
}

void AddSessionScore(int points) {
    if (SessionInfo* session = SessionInfo::current.get()) session->AddScorePoint(points);
}

} // namespace Tessal::GameCore
