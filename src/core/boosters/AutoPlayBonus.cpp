/*
 * Plays the moves left as swaps through the session's MatchThreeSwapRule while time runs faster.
 * One run of Logic waits for the gravity lock to lift, looks for moves, reshuffles if there are
 * none, then burns one move and awaits the best swap. Without a swap rule or a possible move,
 * CashIn turns the moves into score. The time scale saved by the first run is given back by
 * IsComplete or OnKill, whichever comes first.
 */
#include "core/boosters/AutoPlayBonus.h"

#include "core/content/Slot.h"
#include "core/field/GravityLock.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace Tessal::GameCore {

bool AutoPlayBonus::IsCompatibleWith(const LevelRule& rule) const {
    return dynamic_cast<const MatchThreeSwapRule*>(&rule) != nullptr;
}

bool AutoPlayBonus::IsComplete() {
    if (moves.Left() >= 1) return false;
    RestoreTimeScale();
    return true;
}

void AutoPlayBonus::OnKill() {
    RestoreTimeScale();
    CompleteBonus::OnKill();
}

void AutoPlayBonus::RestoreTimeScale() {
    // The saved value doubles as the flag, so a second call changes nothing.
    if (!previousScale_) return;
    engine().time().timeScale = *previousScale_;
    previousScale_.reset();
}

engine::Routine AutoPlayBonus::Logic() {
    engine::Ref<AutoPlayBonus> self = Self<AutoPlayBonus>();
    // Saved on the first run only; a later run would store the raised scale as the one to go back
    // to.
    if (!previousScale_) {
        previousScale_ = engine().time().timeScale;
        engine().time().timeScale = kTimeScale;
    }
    for (int frames = 0; GravityIsLocked() && frames < kMostLockedFrames; ++frames) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    auto* rule = session ? dynamic_cast<MatchThreeSwapRule*>(session->rule.get()) : nullptr;
    if (!rule) {
        engine::Log::Warning("{}: the level is not played by swaps; the moves left are cashed in", name());
        co_await CashIn();
        co_return;
    }
    std::vector<Move> found = rule->FindMoves();
    for (int shuffles = 0; found.empty() && shuffles < kMostShuffles; ++shuffles) {
        // A refused reshuffle ends the search at once, and the empty list leads to cashing in.
        if (!rule->Shuffle(false)) break;
        found = rule->FindMoves();
    }
    if (found.empty()) {
        co_await CashIn();
        co_return;
    }
    // The first of the moves that make the most.
    const Move best = *std::max_element(
        found.begin(), found.end(), [](const Move& a, const Move& b) { return a.potencial < b.potencial; });
    if (!moves.Burn()) co_return;
    co_await rule->SwapByPlayerRoutine(Slot::HasSlot(best.from), Slot::HasSlot(best.to));
}

engine::Routine AutoPlayBonus::CashIn() {
    engine::Ref<AutoPlayBonus> self = Self<AutoPlayBonus>();
    while (self && moves.Burn()) {
        // Without a session the move is still burnt but earns no points, so the loop ends either
        // way.
        if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current)
            session->AddScorePoint(kCashInPoints);
        co_await engine::WaitForSeconds(kCashInPause);
    }
}

} // namespace Tessal::GameCore
