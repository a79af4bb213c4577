/*
 * Runs levels played by swapping chips, with the search for matches and moves done on a board
 * captured from the live field. Each search captures afresh and then reuses the `solutions_` or
 * `moves_` buffer, so the next search of that kind overwrites the raw results. In the session,
 * Matching passes the found solutions to MatchSolutions, which raises `matchTrick`; Wait turns
 * that count into a sound, resets it and starts the hint timer.
 */
#include "core/rules/MatchThreeSwapRule.h"

#include "core/content/IChip.h"
#include "core/content/IContentSound.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/rules/Feedback.h"
#include "core/rules/SwapColorGeneration.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Tessal::GameCore {

void MatchThreeSwapRule::Configure(const PrototypeData& data) {
    LevelRule::Configure(data);
    const PrototypeNode& values = data.values;
    squares = values.Bool("squares", squares);
    swap_duration = values.Float("swap_duration", swap_duration);
    hint_delay = values.Float("hint_delay", hint_delay);
    combinations.clear();
    for (const PrototypeNode* row : values.Children("combination"))
        combinations.push_back(Combination::Read(*row));
    bombMixes.clear();
    for (const PrototypeNode* entry : values.Children("bombMix"))
        bombMixes.push_back(BombMix::Read(*entry));
    // Has to follow the loop above, so that the board gets the new mixes and not the emptied
    // table.
    field_.SetMixes(bombMixes);
}

// The first entry with an equal pair wins, and null means the two do not mix. The pointer refers
// into `bombMixes` and is invalid once Configure refills it.
const BombMix* MatchThreeSwapRule::FindMix(const std::string& first, const std::string& second) const {
    const Pair<std::string> wanted{first, second};
    for (const BombMix& m : bombMixes)
        if (m.pair() == wanted) return &m;
    return nullptr;
}

// Returns the one shared board, not a copy: a later capture changes what an earlier reference
// shows. Passing `squares` each time lets a changed setting take effect at the next search.
FieldBoard& MatchThreeSwapRule::Capture() {
    field_.Capture(squares);
    return field_;
}

std::optional<Solution> MatchThreeSwapRule::MatchAnaliz(const Slot* slot) {
    if (!slot) return std::nullopt;
    FieldBoard& field = Capture();
    const int cell = field.CellOf(*slot);
    if (cell < 0) return std::nullopt;
    // Emptied first so that front() below cannot be a solution left by an earlier search.
    solutions_.clear();
    if (!field.board().Analyse(cell, solutions_)) return std::nullopt;
    return field.ToSolution(solutions_.items.front(), solutions_.Contents(solutions_.items.front()));
}

std::vector<Solution> MatchThreeSwapRule::FindSolutions() {
    FieldBoard& field = Capture();
    field.board().FindSolutions(solutions_);
    return field.ToSolutions(solutions_);
}

bool MatchThreeSwapRule::IsThereAnySolutions() {
    return Capture().board().AnySolution();
}

std::vector<Move> MatchThreeSwapRule::FindMoves() {
    FieldBoard& field = Capture();
    field.board().FindMoves(moves_);
    return field.ToMoves(moves_);
}

bool MatchThreeSwapRule::IsThereAnyMoves() {
    // The raw moves are enough for a yes or no, so they are not converted to Move objects as in
    // FindMoves.
    Capture().board().FindMoves(moves_);
    totals.NoteMovesCheck(!moves_.empty(), engine().time().frameCount);
    return !moves_.empty();
}

void MatchThreeSwapRule::AnalizSwap(const Move& move) {
    const auto from = Slot::allActive.find(move.from);
    const auto to = Slot::allActive.find(move.to);
    if (from == Slot::allActive.end() || to == Slot::allActive.end() || !from->second || !to->second) {
        engine::Log::Error("AnalizSwap: no active slots at {} and {}", move.from.ToString(),
                           move.to.ToString());
        return;
    }
    // Both chips are read before either slot is changed; otherwise the second SetChip could put
    // back the chip just placed. If either slot has no chip, nothing is swapped.
    const engine::Ref<IChip> a = from->second->chip();
    const engine::Ref<IChip> b = to->second->chip();
    if (!a || !b) return;
    from->second->SetChip(b);
    to->second->SetChip(a);
}

std::optional<std::vector<ItemColor>>
MatchThreeSwapRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                    const std::map<Side, ItemColor>& nears, GenerationType type) {
    return SwapColorGeneration(colors, nears, type, engine().random());
}

void MatchThreeSwapRule::PlaySound(std::string_view name) {
    if (sound) sound->Play(name);
}

engine::Producer<PlayingMode> MatchThreeSwapRule::SessionModes(PlayingMode forMode) {
    switch (forMode) {
    case PlayingMode::Matching:
        return MatchingPart();
    case PlayingMode::Wait:
        return WaitPart();
    case PlayingMode::Gravity:
        return GravityPart();
    default:
        return LevelRule::SessionModes(forMode);
    }
}

engine::Producer<PlayingMode> MatchThreeSwapRule::MatchingPart() {
    std::vector<Solution> found = FindSolutions();
    if (found.empty()) co_return;
    // Awaiting the routine keeps the Matching step open until the hits and the glide of the chips
    // are over.
    engine::Routine resolving = MatchSolutions(std::move(found));
    co_await resolving;
}

engine::Producer<PlayingMode> MatchThreeSwapRule::WaitPart() {
    // The higher limit is tested first, or it would never be reached: 10 or more matches play
    // Megamatch, 6 to 9 play Multimatch, and 5 or fewer are silent.
    if (matchTrick > 9) {
        Feedback::Play("Megamatch");
    } else if (matchTrick > 5) {
        Feedback::Play("Multimatch");
    }
    matchTrick = 0;
    // A delay of zero or less turns hints off.
    if (hint_delay > 0) StartRoutine(ShowHint(), "Hint");
    co_return;
}

engine::Producer<PlayingMode> MatchThreeSwapRule::GravityPart() {
    co_await engine::NextFrame{};
    if (mixTrick) Feedback::Play("Mix");
    mixTrick = false;
}

engine::Routine MatchThreeSwapRule::ShowHint() {
    engine::Ref<MatchThreeSwapRule> self = Self<MatchThreeSwapRule>();
    const std::shared_ptr<SessionInfo> session = SessionInfo::current;
    if (Slot::interactive || !session || !session->settings.showHints) co_return;
    const double due = engine().time().time + hint_delay;
    while (self && due > self->engine().time().time) {
        // Leaving Wait before the delay is over drops the hint; the next Wait starts a new one
        // with a full delay.
        if (self->GetMode() != PlayingMode::Wait) co_return;
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    // Searched only after the delay, so the hint fits the field as it is now.
    const std::vector<Move> moves = self->FindMoves();
    if (moves.empty()) co_return;
    const Move& hint =
        moves[static_cast<size_t>(self->engine().random().Range(0, static_cast<int>(moves.size())))];
    // A drawn move without a solution shows no hint; another is not drawn in its place.
    if (!hint.solution) co_return;
    for (const engine::Ref<ISlotContent>& content : hint.solution->contents)
        if (auto chip = engine::RefCast<IChip>(content)) chip->Flashing();
}

} // namespace Tessal::GameCore
