#include "core/rules/SwapAutoPlayer.h"

#include "core/base/Project.h"
#include "core/content/Slot.h"
#include "core/rules/MatchChainRule.h"
#include "core/rules/MatchClickRule.h"
#include "core/rules/MatchThreeSwapRule.h"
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

// The figures of the rules the player can play; none for a rule without a move model.
const RuleTotals* TotalsOf(const LevelRule& rule) {
    if (const auto* swap = dynamic_cast<const MatchThreeSwapRule*>(&rule)) return &swap->totals;
    if (const auto* tap = dynamic_cast<const MatchClickRule*>(&rule)) return &tap->totals;
    if (const auto* path = dynamic_cast<const MatchChainRule*>(&rule)) return &path->totals;
    return nullptr;
}

// The rule is still busy with the last move's input (a swap under way, a tap or a path resolving).
bool StillMoving(const LevelRule& rule) {
    if (const auto* swap = dynamic_cast<const MatchThreeSwapRule*>(&rule)) return swap->swaping;
    if (const auto* tap = dynamic_cast<const MatchClickRule*>(&rule)) return tap->matching;
    if (const auto* path = dynamic_cast<const MatchChainRule*>(&rule))
        return path->filling || path->releasing();
    return false;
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
    engine::Ref<LevelRule> rule = session && session->rule && TotalsOf(*session->rule)
                                      ? engine::Ref<LevelRule>(session->rule)
                                      : engine::Ref<LevelRule>();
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
    last_ = *TotalsOf(*rule);
    lastScore_ = session->score;
    Follow(*rule);
}

void SwapAutoPlayer::Feed(LevelRule& rule, bool began, bool press, engine::Vec2 point) {
    began_ = began;
    press_ = press;
    point_ = point;
    // Without a router the finger goes to the rule as the router would pass it.
    if (!ControlAssistant::main()) rule.Control(began, press, false, press ? point : engine::Vec2{0, 0});
}

void SwapAutoPlayer::Follow(LevelRule& rule) {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    const bool waiting =
        session && session->isPlaying && rule.GetMode() == PlayingMode::Wait && !StillMoving(rule);
    const int64_t frame = engine().time().frameCount;
    const RuleTotals& totals = *TotalsOf(rule);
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
        Feed(rule, true, true, points_.front());
        reached_ = 1;
        step_ = reached_ < points_.size() ? Step::Drag : Step::Release;
        return;
    case Step::Drag:
        Feed(rule, false, true, points_[reached_]);
        if (++reached_ >= points_.size()) step_ = Step::Release;
        return;
    case Step::Release:
        Feed(rule, false, false, {});
        step_ = Step::Settle;
        settleFrames_ = 0;
        return;
    case Step::Settle:
        Feed(rule, false, false, {});
        if (totals.moves > movesAtDrag_) {
            turnStart_ = frame;
            refused_.clear();
            step_ = Step::Idle;
        } else if (!StillMoving(rule) && ++settleFrames_ > kAnswerFrames) {
            // The move reached nothing, or the swap swung back (broken mix data can refuse a listed
            // pair): another move next time, this one not again before a move is made.
            if (totals.failedSwaps == failedAtDrag_) ++done_.idleDrags;
            refused_.emplace_back(chosen_.cells.front(), chosen_.cells.back());
            step_ = Step::Idle;
        }
        return;
    }
}

void SwapAutoPlayer::Choose(LevelRule& rule) {
    std::optional<Gesture> chosen;
    if (auto* swap = dynamic_cast<MatchThreeSwapRule*>(&rule))
        chosen = ChooseSwap(*swap, refused_, engine().random());
    else if (auto* tap = dynamic_cast<MatchClickRule*>(&rule))
        chosen = ChooseTap(*tap, refused_, engine().random());
    else if (auto* path = dynamic_cast<MatchChainRule*>(&rule))
        chosen = ChoosePath(*path, refused_, engine().random());
    if (!chosen) return;
    std::vector<engine::Vec2> points;
    for (const int2& cell : chosen->cells) {
        const engine::Ref<Slot> slot = Slot::HasSlot(cell);
        if (!slot) return;
        points.push_back(slot->transform().position().xy());
    }
    chosen_ = std::move(*chosen);
    points_ = std::move(points);
    movesAtDrag_ = TotalsOf(rule)->moves;
    failedAtDrag_ = TotalsOf(rule)->failedSwaps;
    step_ = Step::Press;
}

} // namespace Tessal::GameCore
