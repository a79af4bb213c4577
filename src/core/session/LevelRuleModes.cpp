// The generic parts of the playing modes, before and after the concrete rule's own part.
#include "core/base/Project.h"
#include "core/content/CompleteBonus.h"
#include "core/content/Content.h"
#include "core/content/ISlotContent.h"
#include "core/session/IReactionProvider.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"
#include "core/session/SessionSeams.h"

#include "engine/Engine.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// A provider's routine reports nothing: it counts as complete.
engine::Producer<ReactionResult> ProviderRun(engine::Routine routine) {
    co_await std::move(routine);
}

} // namespace

// Reaction kinds come first, in the order of `reactions`, then the session's providers that have
// reactor logic. Each lambda holds its reaction or logic by value, so Reset() can make a fresh
// routine from it later in the turn.
std::vector<LevelRule::Reactor> LevelRule::MakeReactors() const {
    std::vector<Reactor> list;
    for (const std::shared_ptr<Reaction>& reaction : reactions)
        if (reaction) list.emplace_back(reaction, [reaction] { return reaction->React(); });
    if (session_)
        for (const std::shared_ptr<IReactionProvider>& provider : session_->GetReactions())
            if (provider)
                if (std::function<engine::Routine()> logic = provider->GetReactorLogic())
                    list.emplace_back(nullptr, [logic] { return ProviderRun(logic()); });
    return list;
}

engine::Producer<PlayingMode> LevelRule::PreWait() {
    Project::onStartWaitingNextMove.Invoke();
    // With 12 moves left this stores 11. Once the counter has dropped to 11, PreReaction sees the
    // two equal and keeps the reactions of type Move.
    eachMoveReaction = session_->GetMovesCount() - 1;
    reactors = MakeReactors();
    co_return;
}

engine::Producer<PlayingMode> LevelRule::PostWait() {
    while (GetMode() == PlayingMode::Wait && !session_->mBooster)
        co_await engine::NextFrame{};
    // The mode a player move, a generator, Complete() or Fail() set.
    co_yield session_->mBooster ? PlayingMode::Booster : GetMode();
}

engine::Producer<PlayingMode> LevelRule::PreMatching() {
    startMatchingDate = matchDate;
    co_return;
}

engine::Producer<PlayingMode> LevelRule::PostMatching() {
    bool blocked = false;
    double calm = 0;
    do {
        auto& lockers = ISlotContent::gravityLockers;
        if (!lockers.empty()) {
            blocked = true;
            calm = 0;
            // Dead references go only after the emptiness test, so a list holding nothing else
            // still costs one blocked frame and restarts the calm time.
            std::erase_if(lockers, [](const engine::Ref<ISlotContent>& c) { return !c; });
        } else {
            // At 0.04 s a frame the sum goes 0.04, 0.08, 0.12, so the third calm frame in a row
            // ends the loop.
            calm += engine().time().deltaTime;
        }
        co_await engine::NextFrame{};
    } while (calm <= kCalmSeconds);
    co_yield blocked || matchDate != startMatchingDate ? PlayingMode::Gravity : PlayingMode::Reaction;
}

engine::Producer<PlayingMode> LevelRule::PostGravity() {
    co_await engine::NextFrame{};
    double settled = 0;
    for (;;) {
        if (IsFieldSettled()) {
            settled += engine().time().deltaTime;
            if (settled > kCalmSeconds) break;
        } else {
            // One unsettled frame throws away the time gathered so far, so a short stillness
            // between two falls does not end gravity.
            settled = 0;
        }
        co_await engine::NextFrame{};
    }
    co_yield PlayingMode::Matching;
}

engine::Producer<PlayingMode> LevelRule::PreReaction() {
    ReactionType type = ReactionType::Match;
    if (eachMoveReaction == session_->GetMovesCount()) type = type | ReactionType::Move;
    // Unless the move counter matches, the type is Match alone, value 2. A reaction of type Move
    // alone, value 1, shares no bit with it and is dropped until the next Wait. Providers' entries
    // have no reaction and stay.
    std::erase_if(reactors, [type](const Reactor& r) {
        return r.reaction && !SharesAny(r.reaction->GetReactionType(), type);
    });
    if (reactors.empty()) {
        co_yield PlayingMode::Shuffle;
        co_return;
    }

    // The routine is taken out of the list while it runs, so nothing it does to the list can pull
    // it from under itself.
    engine::Producer<ReactionResult> logic = std::move(reactors.front().logic);
    ReactionResult last = ReactionResult::Complete;
    while (auto result = co_await logic.Next()) {
        last = *result;
        // Handed on like any produced value: one frame.
        co_await engine::NextFrame{};
    }
    // The routine may have emptied the list while it ran, and front() or begin() would then have
    // no entry to act on. The next Reaction pass finds the list empty and goes on to Shuffle.
    if (reactors.empty()) {
        co_yield PlayingMode::Reaction;
        co_return;
    }
    switch (last) {
    case ReactionResult::Gravity:
        reactors.erase(reactors.begin());
        co_yield PlayingMode::Gravity;
        break;
    case ReactionResult::GravityAndRepeate:
        // The entry stays first, but its routine was moved out above, so it needs a new one before
        // Reaction comes round again after gravity and matching.
        reactors.front().Reset();
        co_yield PlayingMode::Gravity;
        break;
    case ReactionResult::Complete:
        reactors.erase(reactors.begin());
        co_yield PlayingMode::Reaction;
        break;
    }
}

engine::Producer<PlayingMode> LevelRule::PreShuffle() {
    if (IsThereAnyMoves()) {
        SaveSession(false);
        co_yield PlayingMode::TargetChecking;
        co_return;
    }
    // A failed reshuffle loses the level only while the targets are open. With them complete the
    // flow still goes on to TargetChecking.
    if (!Shuffle(false) && !session_->IsCompleteTarget()) {
        co_yield PlayingMode::YouLose;
        co_return;
    }
    co_await engine::WaitForSeconds(kShufflePause);
    SaveSession(false);
    co_yield PlayingMode::TargetChecking;
}

engine::Producer<PlayingMode> LevelRule::PreTargetChecking() {
    // Failure is tested first, so a session that reports both failed and complete targets is lost.
    if (session_->IsFaildedTarget()) {
        co_yield PlayingMode::YouLose;
        co_return;
    }
    if (session_->IsCompleteTarget()) {
        Project::onAllTargetsIsReached.Invoke();
        SaveSession(true);
        co_return; // the post-part goes on to the bonus
    }
    co_yield DeepIndexUpdate(false) ? PlayingMode::Matching : PlayingMode::ResourceChecking;
}

engine::Producer<PlayingMode> LevelRule::PostTargetChecking() {
    co_yield PlayingMode::Bonus;
}

engine::Producer<PlayingMode> LevelRule::PreResourceChecking() {
    // TargetChecking comes before this mode, so a last move that completes the targets goes on to
    // the bonus instead of being lost here.
    co_yield session_->GetMovesCount() < 1 ? PlayingMode::YouLose : PlayingMode::Wait;
}

engine::Producer<PlayingMode> LevelRule::PreBonus() {
    SaveSession(false);
    if (!bonus && session_->design && session_->design->bonus)
        bonus = Content::Emit<CompleteBonus>(engine::Ref<ILiveContent>(session_->design->bonus));
    if (!bonus || bonus->IsComplete()) {
        co_yield PlayingMode::YouWin;
        co_return;
    }
    // The bonus's effects cascade through the usual modes and come back here by TargetChecking.
    co_await bonus->Logic();
    co_yield PlayingMode::Gravity;
}

engine::Producer<PlayingMode> LevelRule::PreLevelEnd(bool won) {
    SessionInfo& session = *session_;
    RecordLevelResult(session, won ? LevelResult::Won : LevelResult::Lost);
    SendSessionAnalytics(won ? "Level Session Complete" : "Level Session Failed", session);
    (won ? Project::onLevelComplete : Project::onLevelFailed).Invoke();
    Project::onLevelEnd.Invoke();

    // The end events above have to go out before this call.
    Project::ClearDelegates();
    SessionInfo::RemoveSavedSession(engine().prefs());
    if (!won) BurnLife();
    PlaySessionSound(won ? "YouWin" : "YouLose");
    if (won) {
        engine().prefs().SetInt("FirstPass", 1);
        engine().prefs().Save();
    }

    co_await engine::NextFrame{};
    while (IsUIAnimationRunning())
        co_await engine::NextFrame{};
}

engine::Producer<PlayingMode> LevelRule::PreBooster() {
    if (session_->mBooster) co_await RunBooster(*session_);
    // PostWait leaves Wait at once while a booster is set, so it must be cleared before the flow
    // gets back there.
    session_->mBooster.Reset();
    session_->boosterSelected = false;
    co_yield PlayingMode::Matching;
}

} // namespace Tessal::GameCore
