/*
 * Starts a level by clearing away the one before it, baking a session from the design and handing
 * control to that session's rule, and leaves a level by telling the listeners, removing the field
 * and recording an escape. SessionInfo::current is the state these steps share: a start replaces
 * it, while a quit leaves it set with isPlaying off. The page listener reads it too, to pick the
 * music.
 */
#include "core/session/SessionAssistant.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/ISlotModifier.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/level/LevelDesign.h"
#include "core/presentation/AudioAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionField.h"
#include "core/session/SessionInfo.h"
#include "core/session/SessionSeams.h"
#include "core/ui/UIAssistant.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Tessal::GameCore {

void SessionAssistant::Awake() {
    Initialize();
    UIAssistant::onShowPage.AddListener(LifeOf(), [this](const UIPage& page) { OnShowPage(page); });
}

void SessionAssistant::OnShowPage(const UIPage& page) {
    // The level's own music belongs to the pages of play, not to menus shown over it.
    if (!page.HasTag(kSoundtrackTag)) return;
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    AudioAssistant* audio = AudioAssistant::main();
    if (!session || !session->rule || !audio) return;
    // PlayMusic is called only for a different track, so showing another tagged page does not
    // start the same music again.
    if (session->rule->soundTrack != audio->currentTrack) audio->PlayMusic(session->rule->soundTrack);
}

void SessionAssistant::OnDestroy() {
    ILiveContent::KillEverything();
}

void SessionAssistant::Initialize() {
    chipPrefabs = Content::GetPrefabList<IChip>();
    blockPrefabs = Content::GetPrefabList<IBlock>();
    modifierPrefabs = Content::GetPrefabList<ISlotModifier>();
    rules = Content::GetPrefabList<LevelRule>();
}

void SessionAssistant::StartSession(const LevelDesign& design) {
    // Two rules must never drive one field: a level still in play goes with its field.
    if (const std::shared_ptr<SessionInfo>& running = SessionInfo::current; running && running->rule) {
        // The old session is still the current one while its field goes, so the flag is cleared
        // first and code that asks during the removal hears that nothing is playing.
        running->isPlaying = false;
        RemoveSessionField();
    }
    auto session = std::make_shared<SessionInfo>(design);
    StopAllRoutines();
    // Run() drives the current session, so this must be set before it.
    SessionInfo::current = session;
    session->rule->Run();
    EventManager::TriggerEvent(LevelInitialedEvent{});
}

void SessionAssistant::Quit() {
    const std::shared_ptr<SessionInfo> session = SessionInfo::current;
    if (!session) {
        engine::Log::Warning("Quit: no level is running");
        return;
    }
    StopAllRoutines();
    // The close and end events go out while the field still stands and before ClearDelegates() is
    // called.
    Project::onLevelClose.Invoke();
    Project::onLevelEnd.Invoke();
    RemoveSessionField();
    Project::ClearDelegates();
    SessionInfo::RemoveSavedSession(engine().prefs());
    if (session->isPlaying) BurnLife();
    RecordLevelResult(*session, LevelResult::Escaped);
    SendSessionAnalytics("Level Session Escaped", *session);
    session->isPlaying = false;
}

void SessionAssistant::PlayNextLevel() {
    if (IsUIAnimationRunning()) return;
    // Without a session the level counts as 0, so the next one asked for is 1.
    const int level = SessionInfo::current ? SessionInfo::current->level() : 0;
    StartRoutine(PlayLevelRoutine(level + 1), "PlayLevel");
}

void SessionAssistant::RestartLevel() {
    if (IsUIAnimationRunning()) return;
    const int level = SessionInfo::current ? SessionInfo::current->level() : 0;
    StartRoutine(PlayLevelRoutine(level), "PlayLevel");
}

void SessionAssistant::Continue() {
    engine::Log::Info("continue");
}

engine::Routine SessionAssistant::PlayLevelRoutine(int level) {
    co_await engine::NextFrame{};
    engine::Log::Info("PlayLevelRoutine {}", level);
}

} // namespace Tessal::GameCore
