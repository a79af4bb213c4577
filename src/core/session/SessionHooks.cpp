/*
 * Fills the hook tables of the content, level and field code with functions that answer from the
 * current session, so that those parts can ask about play through the tables. The hooks that read
 * the session look it up when they are called, so one installation serves later levels too.
 * Without a session or a rule they give a neutral answer such as 0, NA, null or false, or do
 * nothing.
 */
#include "core/session/SessionHooks.h"

#include "core/content/Content.h"
#include "core/content/ContentHooks.h"
#include "core/field/FieldHooks.h"
#include "core/level/LevelHooks.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionInfo.h"

#include <memory>

namespace Tessal::GameCore {

namespace {

SessionInfo* Running() {
    return SessionInfo::current.get();
}

LevelRule* RunningRule() {
    SessionInfo* session = Running();
    return session ? session->rule.get() : nullptr;
}

void StartOnAssistant(const LevelDesign& design) {
    if (SessionAssistant* assistant = SessionAssistant::main()) {
        assistant->StartSession(design);
        return;
    }
    // A scene without a session assistant (a tool, a test of the catalogue): the session is built,
    // baked and made current, which is what the catalogue itself owes the level.
    SessionInfo::current = std::make_shared<SessionInfo>(design);
}

} // namespace

void InstallSessionHooks() {
    ContentHooks::installed.matchDate = [] {
        const LevelRule* rule = RunningRule();
        return rule ? rule->matchDate : 0;
    };

    LevelHooks& level = LevelHooks::installed;
    level.startSession = StartOnAssistant;
    level.removeSavedSession = SessionInfo::RemoveSavedSession;
    level.rulePrefab = [](std::string_view name) { return Content::GetPrefab<LevelRule>(name); };
    level.ruleName = [](const engine::Ref<LevelRule>& rule) { return rule ? rule->name() : std::string(); };

    FieldHooks& field = FieldHooks::installed;
    field.isPlaying = [] {
        const SessionInfo* session = Running();
        return session && session->isPlaying;
    };
    field.mode = [] {
        const LevelRule* rule = RunningRule();
        return rule ? rule->GetMode() : PlayingMode::NA;
    };
    field.requestMode = [](PlayingMode mode) {
        // SetMode() accepts a change only from Wait, so a request made in another mode is refused
        // there.
        if (LevelRule* rule = RunningRule()) rule->SetMode(mode);
    };
    field.assistantEnabled = [] {
        const SessionAssistant* assistant = SessionAssistant::main();
        // No assistant counts as enabled, so a scene without one is not held back.
        return !assistant || assistant->isActiveAndEnabled();
    };
    field.addScore = [](int points) {
        if (SessionInfo* session = Running()) session->AddScorePoint(points);
    };
    // An empty optional means that there is no session, which differs from a session whose area is
    // empty.
    field.activeArea = []() -> std::optional<area> {
        const SessionInfo* session = Running();
        if (!session) return std::nullopt;
        return session->activeArea;
    };
    field.design = []() -> std::shared_ptr<const LevelDesign> {
        const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
        if (!session || !session->design) return nullptr;
        // Shares the session's ownership, so that the session outlives whoever holds its level.
        return std::shared_ptr<const LevelDesign>(session, &*session->design);
    };
    field.colorMask = []() -> const std::map<ItemColor, ItemColor>* {
        const SessionInfo* session = Running();
        // The pointer leads into the session itself and is valid only as long as that session
        // lives, so it must not be kept across levels.
        return session ? &session->colorMask : nullptr;
    };
    field.chipPhysic = []() -> IChipPhysic* {
        const SessionInfo* session = Running();
        return session ? session->chipPhysic : nullptr;
    };
    field.rulePrototype = []() -> const PrototypeData* {
        const LevelRule* rule = RunningRule();
        // get() hands out a bare pointer that does not keep the data alive.
        return rule ? rule->prototypeData.get() : nullptr;
    };
}

} // namespace Tessal::GameCore
