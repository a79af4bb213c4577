#include "core/rules/SwapAutoPlayer.h"

#include "core/base/Project.h"
#include "core/content/Slot.h"
#include "core/session/ControlAssistant.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <iostream>

namespace Tessal::GameCore {

namespace {

// How many frames a drag may go unanswered before the player tries again.
constexpr int kAnswerFrames = 3;

double ProcessCpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

void SwapAutoPlayer::Awake() {
    cpuAtStart_ = ProcessCpuSeconds();
    EventManager::AddListener<BoosterUsedEvent>(this);
}

double SwapAutoPlayer::CpuSeconds() const {
    return ProcessCpuSeconds() - cpuAtStart_;
}

SwapAutoPlayer::Figures SwapAutoPlayer::figures() const {
    Figures f = done_;
    f.moves += last_.moves;
    f.failedSwaps += last_.failedSwaps;
    f.matches += last_.solutions;
    f.specialChips += last_.specialChips;
    f.mixes += last_.mixes;
    f.reshuffles += last_.reshuffles;
    f.score += lastScore_;
    f.boosters = boostersUsed_;
    return f;
}

std::string SwapAutoPlayer::Report() const {
    const Figures f = figures();
    const double cpu = CpuSeconds();
    return fmt::format(
        "autoplay: moves {}, matches {}, special chips {}, mixes {}, reshuffles {}, score {}, "
        "boosters used {}, levels started {}, levels finished {}, frames {}, CPU {:.2f} s ({})",
        f.moves, f.matches, f.specialChips, f.mixes, f.reshuffles, f.score, f.boosters, levelsStarted(),
        levelsFinished, f.frames, cpu, FormatPace(f.moves, cpu));
}

int64_t SwapAutoPlayer::levelsStarted() const {
    return done_.levels + (rule_ ? 1 : 0);
}

std::string SwapAutoPlayer::FormatPace(int64_t moves, double cpuSeconds) {
    if (cpuSeconds <= 0) return "too little CPU time to measure a pace";
    const double pace = static_cast<double>(moves) / cpuSeconds;
    // Whole moves from ten up; below, two significant digits rather than a rounded-away 0.
    if (pace >= 10 || pace == 0) return fmt::format("{:.0f} moves per CPU second", pace);
    return fmt::format("{:.2g} moves per CPU second", pace);
}

void SwapAutoPlayer::OnApplicationQuit() {
    if (reportOnQuit) std::cout << Report() << std::endl;
}

void SwapAutoPlayer::OnDestroy() {
    EventManager::RemoveListener<BoosterUsedEvent>(this);
    Hook(false);
}

// The input router reads the player's pointer while a drag runs, instead of the real one.
void SwapAutoPlayer::Hook(bool on) {
    ControlAssistant* control = ControlAssistant::main();
    if (on) {
        if (!control || control == hookedTo_.get()) return;
        control->isBegan = [this] { return began_; };
        control->isPress = [this] { return press_; };
        control->getPoint = [this] { return point_; };
        // The bot's finger is on the board, wherever the real pointer rests (over the top bar, say).
        control->isOverUI = [] { return false; };
        hookedTo_ = control->Self<ControlAssistant>();
        return;
    }
    // Give the router back the engine's pointer, as it takes it when it wakes.
    if (ControlAssistant* hooked = hookedTo_.get()) hooked->Awake();
    hookedTo_ = {};
}

void SwapAutoPlayer::Update() {
    ++done_.frames;
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    engine::Ref<MatchThreeSwapRule> rule =
        session ? engine::RefCast<MatchThreeSwapRule>(session->rule) : engine::Ref<MatchThreeSwapRule>();
    if (rule.Raw() != rule_.Raw() || (!rule && rule_.Raw())) {
        // A level ended (or another began): keep what it did.
        if (rule_.Raw()) {
            Figures old = figures();
            done_ = old;
            ++done_.levels;
        }
        rule_ = rule;
        last_ = {};
        lastScore_ = 0;
        step_ = Step::Idle;
        began_ = press_ = false;
    }
    // The router of each game scene is a new one.
    Hook(true);
    if (!rule) return;
    last_ = rule->totals;
    lastScore_ = session->score;
    Follow(*rule);
}

void SwapAutoPlayer::Feed(MatchThreeSwapRule& rule, bool began, bool press, engine::Vec2 point) {
    began_ = began;
    press_ = press;
    point_ = point;
    // Without a router the drag goes to the rule as the router would pass it.
    if (!ControlAssistant::main()) rule.Control(began, press, false, press ? point : engine::Vec2{0, 0});
}

void SwapAutoPlayer::Follow(MatchThreeSwapRule& rule) {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    const bool waiting =
        session && session->isPlaying && rule.GetMode() == PlayingMode::Wait && !rule.swaping;
    const int64_t frame = engine().time().frameCount;
    switch (step_) {
    case Step::Idle:
        Feed(rule, false, false, {});
        if (!waiting) return;
        if (turnStart_ >= 0) {
            done_.longestTurnFrames = std::max(done_.longestTurnFrames, frame - turnStart_);
            turnStart_ = -1;
        }
        if (moveLimit > 0 && figures().moves >= moveLimit) return;
        Choose(rule);
        return;
    case Step::Press:
        Feed(rule, true, true, from_);
        step_ = Step::Drag;
        return;
    case Step::Drag:
        Feed(rule, false, true, to_);
        step_ = Step::Release;
        return;
    case Step::Release:
        Feed(rule, false, false, {});
        step_ = Step::Settle;
        settleFrames_ = 0;
        return;
    case Step::Settle:
        Feed(rule, false, false, {});
        if (rule.totals.moves > movesAtDrag_) {
            turnStart_ = frame;
            refused_.clear();
            step_ = Step::Idle;
        } else if (!rule.swaping && ++settleFrames_ > kAnswerFrames) {
            // The drag reached no swap, or the swap swung back (broken mix data can refuse a listed
            // pair): another move next time, this one not again before a move is made.
            if (rule.totals.failedSwaps == failedAtDrag_) ++done_.idleDrags;
            refused_.emplace_back(chosen_.from, chosen_.to);
            step_ = Step::Idle;
        }
        return;
    }
}

void SwapAutoPlayer::Choose(MatchThreeSwapRule& rule) {
    std::vector<Move> moves = rule.FindMoves();
    std::erase_if(moves, [&](const Move& m) {
        return std::find(refused_.begin(), refused_.end(), std::pair{m.from, m.to}) != refused_.end();
    });
    if (moves.empty()) return;
    int best = moves.front().potencial;
    for (const Move& m : moves)
        best = std::max(best, m.potencial);
    std::vector<const Move*> top;
    for (const Move& m : moves)
        if (m.potencial == best) top.push_back(&m);
    const Move& chosen = *top[static_cast<size_t>(engine().random().Range(0, static_cast<int>(top.size())))];
    const engine::Ref<Slot> from = Slot::HasSlot(chosen.from);
    const engine::Ref<Slot> to = Slot::HasSlot(chosen.to);
    if (!from || !to) return;
    chosen_ = chosen;
    from_ = from->transform().position().xy();
    to_ = to->transform().position().xy();
    movesAtDrag_ = rule.totals.moves;
    failedAtDrag_ = rule.totals.failedSwaps;
    step_ = Step::Press;
}

} // namespace Tessal::GameCore
