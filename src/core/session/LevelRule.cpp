/*
 * Drives a level from building its field to removing it, as a loop over playing modes. Run checks
 * the session and starts _Session, which builds the field and then runs one pipeline per mode. A
 * pipeline chains the Pre, SessionModes and Post parts, and the first mode other than NA that it
 * yields becomes the next mode. A pipeline that ends without yielding such a mode ends the level.
 * Other code can change the mode between yields through SetMode, Complete and Fail.
 */
#include "core/session/LevelRule.h"

#include "core/base/PlayingModeName.h"
#include "core/base/Project.h"
#include "core/content/IContentSound.h"
#include "core/content/PrototypeData.h"
#include "core/session/ControlAssistant.h"
#include "core/session/SessionField.h"
#include "core/session/SessionInfo.h"
#include "core/session/SessionSeams.h"
#include "core/ui/TargetPanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace Tessal::GameCore {

LevelRule::Reactor::Reactor(std::shared_ptr<Reaction> kind,
                            std::function<engine::Producer<ReactionResult>()> make)
    : reaction(std::move(kind)), provider(std::move(make)) {
    Reset();
}

// Replaces the producer with a fresh one, so a half-finished reaction starts again from the
// beginning. Without a provider the producer stays empty.
void LevelRule::Reactor::Reset() {
    logic = provider ? provider() : engine::Producer<ReactionResult>();
}

void LevelRule::Configure(const PrototypeData& data) {
    soundTrack = data.values.String("soundTrack", soundTrack);
    // Cleared first, so configuring the rule again does not pile up bonuses.
    scoreBonus.clear();
    for (const PrototypeNode* entry : data.values.Children("ScoreBonus"))
        scoreBonus.push_back({entry->String("name"), entry->Int("score", 0), entry->String("clip"),
                              entry->String("text"), entry->Int("id", 0)});
}

void LevelRule::Initialize() {
    for (const auto& component : gameObject().components())
        if (auto* found = dynamic_cast<IContentSound*>(component.get())) {
            // The handle follows the component's life but points at its sound interface. The first
            // such component wins.
            sound = engine::Ref<IContentSound>(component->LifeOf(), found);
            break;
        }
}

void LevelRule::Update() {
    ReportDebugValue("Session", "Mode", ToString(GetMode()));
}

void LevelRule::Run() {
    session_ = SessionInfo::current;
    if (!session_ || session_->rule.get() != this) {
        engine::Log::Error("Level rule {} was run without a session of its own", name());
        // With no session held, DeepIndexUpdate and SaveSession do nothing.
        session_.reset();
        return;
    }
    StartRoutine(_Session(), "Session");
    // This can start before the field exists, because the control routine passes no input until
    // _Session sets isPlaying.
    if (ControlAssistant* control = ControlAssistant::main())
        StartRoutine(control->ControlRoutine(Self<LevelRule>()), "Control");
    else
        engine::Log::Warning("There is no control assistant: the level takes no input");
}

PlayingMode LevelRule::GetMode() const {
    // An active booster may report a mode of its own, which then hides the stored one from
    // callers.
    if (mode == PlayingMode::Booster)
        if (std::optional<PlayingMode> own = BoosterMode()) return *own;
    return mode;
}

void LevelRule::SetMode(PlayingMode newMode) {
    // Asks GetMode, not the field, so a booster that reports Wait lets the change through.
    if (GetMode() != PlayingMode::Wait) {
        engine::Log::Error("{}", kSetModeError);
        return;
    }
    // This does not switch the pipeline. The loop in _Session does so only when the running
    // pipeline yields, and the yielded mode then overwrites this one.
    mode = newMode;
    Project::onPlayingModeChanged.Invoke(newMode);
}

// Tests the stored mode directly, so it has no effect during a booster, whatever mode that
// reports. The first outcome stands: after Complete, a call to Fail finds YouWin and changes
// nothing. Listeners are not notified here.
void LevelRule::Complete() {
    if (mode == PlayingMode::Wait) mode = PlayingMode::YouWin;
}

void LevelRule::Fail() {
    if (mode == PlayingMode::Wait) mode = PlayingMode::YouLose;
}

void LevelRule::OnKill() {
    // Killed with the field (a quit, or the session's own end): the loop stops with it.
    StopAllRoutines();
}

engine::Routine LevelRule::BuildField() {
    return CreateSessionField();
}

void LevelRule::RemoveField() {
    RemoveSessionField();
}

bool LevelRule::IsFieldSettled() {
    return SessionFieldIsStill();
}

bool LevelRule::DeepIndexUpdate(bool force) {
    return session_ && UpdateSessionWindow(*session_, force);
}

void LevelRule::SaveSession(bool force) {
    if (session_) session_->Save(engine().prefs(), force);
}

engine::Routine LevelRule::_Session() {
    reactions = Reaction::GetReactions();
    co_await engine::WaitForSeconds(kBuildPause);

    try {
        co_await BuildField();
    } catch (const std::exception& e) {
        // Broken level data: the construction stops, and with it the session.
        session_->fieldError =
            fmt::format("The field of level {} cannot be built: {}", session_->level(), e.what());
        engine::Log::Error("{}", session_->fieldError);
        RemoveField();
        co_return;
    }

    if (!IsThereAnyMoves()) {
        engine::Log::Info("{}", kNoMovesMessage);
        // A failure here is tried again by the first Shuffle mode, which loses the level then.
        Shuffle(true);
    }
    Project::onLevelCreate.Invoke();
    // Assigned directly because SetMode accepts a change only from Wait. Listeners get no mode
    // event for this first Gravity.
    mode = PlayingMode::Gravity;
    co_await engine::NextFrame{};

    DeepIndexUpdate(true);
    Project::onLevelStart.Invoke();
    // A level with goals shows them; one without keeps the panel hidden.
    if (TargetPanel* panel = TargetPanel::main()) panel->Show(session_->GetGoals(), *session_);
    co_await engine::NextFrame{};

    // Opens the input, since the control assistant checks this flag; it therefore comes after the
    // field is built and the start events are sent.
    session_->isPlaying = true;
    SaveSession(true);

    // A produced mode is adopted on the next frame, and its pipeline starts at once; a pipeline
    // still running is dropped there.
    engine::Producer<PlayingMode> pipeline = SessionPipeline(mode);
    bool recovering = false;
    for (;;) {
        std::optional<PlayingMode> produced;
        try {
            produced = co_await pipeline.Next();
        } catch (const std::exception& e) {
            // A failing part must not freeze the level: the cascade settles the board and play goes
            // back to waiting. Failing again before it got there ends the session.
            engine::Log::Error("Level rule {}: the {} mode failed: {}", name(), ToString(mode), e.what());
            // For example, if Matching throws, Gravity follows with the flag set. Another throw
            // before Wait is reached leaves the loop, while reaching Wait clears the flag and
            // allows a later recovery.
            if (recovering) break;
            recovering = true;
            produced = PlayingMode::Gravity;
        }
        // The pipeline ran out without choosing a mode, which is the normal way for a level to
        // end.
        if (!produced) break;
        co_await engine::NextFrame{};
        // NA means no change: the same pipeline is asked again, one frame later.
        if (*produced == PlayingMode::NA) continue;
        mode = *produced;
        if (mode == PlayingMode::Wait) recovering = false;
        Project::onPlayingModeChanged.Invoke(mode);
        pipeline = SessionPipeline(mode);
    }

    // Lowered before the field goes, so no more input reaches the rule while the slots are being
    // removed.
    session_->isPlaying = false;
    RemoveField();
    mode = PlayingMode::NA;
}

// Each part lives in its own block, so it is destroyed before the next one is created. If
// PreMatching yields Gravity, the loop replaces the whole pipeline, and SessionModes and
// PostMatching do not run for that pass.
engine::Producer<PlayingMode> LevelRule::SessionPipeline(PlayingMode forMode) {
    {
        engine::Producer<PlayingMode> part = PreSessionModes(forMode);
        while (auto value = co_await part.Next())
            co_yield *value;
    }
    {
        engine::Producer<PlayingMode> part = SessionModes(forMode);
        while (auto value = co_await part.Next())
            co_yield *value;
    }
    {
        engine::Producer<PlayingMode> part = PostSessionModes(forMode);
        while (auto value = co_await part.Next())
            co_yield *value;
    }
}

// Yields nothing, which leaves the choice of the next mode to the Pre and Post parts.
engine::Producer<PlayingMode> LevelRule::SessionModes(PlayingMode /*forMode*/) {
    co_return;
}

namespace {
// The co_return makes this a coroutine that finishes at once, so modes without a part can be
// awaited like the others.
engine::Producer<PlayingMode> NothingToDo() {
    co_return;
}
} // namespace

engine::Producer<PlayingMode> LevelRule::PreSessionModes(PlayingMode forMode) {
    switch (forMode) {
    case PlayingMode::Wait:
        return PreWait();
    case PlayingMode::Matching:
        return PreMatching();
    case PlayingMode::Reaction:
        return PreReaction();
    case PlayingMode::Shuffle:
        return PreShuffle();
    case PlayingMode::TargetChecking:
        return PreTargetChecking();
    case PlayingMode::ResourceChecking:
        return PreResourceChecking();
    case PlayingMode::Bonus:
        return PreBonus();
    case PlayingMode::YouWin:
        return PreLevelEnd(true);
    case PlayingMode::YouLose:
        return PreLevelEnd(false);
    case PlayingMode::Booster:
        return PreBooster();
    case PlayingMode::NA:
    // Gravity has no step before the main part; its own work comes in PostGravity.
    case PlayingMode::Gravity:
        break;
    }
    return NothingToDo();
}

engine::Producer<PlayingMode> LevelRule::PostSessionModes(PlayingMode forMode) {
    switch (forMode) {
    case PlayingMode::Wait:
        return PostWait();
    case PlayingMode::Matching:
        return PostMatching();
    case PlayingMode::Gravity:
        return PostGravity();
    case PlayingMode::TargetChecking:
        return PostTargetChecking();
    // The win and lose modes land here too. Once PreLevelEnd has finished, and unless SessionModes
    // yields a mode, their pipeline runs dry and the loop closes the level.
    default:
        break;
    }
    return NothingToDo();
}

} // namespace Tessal::GameCore
