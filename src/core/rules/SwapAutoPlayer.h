#pragma once

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/rules/AutoPlayGestures.h"
#include "core/rules/RuleTotals.h"

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tessal::GameCore {

class ControlAssistant;
class LevelRule;

// A player that never tires: each time the level's rule waits, it makes the rule's best move (ties
// drawn by the engine's generator) through the same input a player's finger takes (the input
// router's pointer when there is one, else the rule's Control): under the swap rule it drags the
// chip of the move with the highest potencial onto its neighbour, under the tap rule it taps the
// biggest group, under the path rule it draws the longest path. Keeps the figures of its run
// across levels.
class SwapAutoPlayer : public engine::Behaviour, public EventListener<BoosterUsedEvent> {
public:
    struct Figures {
        int64_t moves = 0;
        int64_t failedSwaps = 0;
        int64_t matches = 0;
        int64_t specialChips = 0;
        int64_t mixes = 0;
        int64_t reshuffles = 0;
        int64_t score = 0;
        int64_t levels = 0;
        int64_t frames = 0;
        // Drags that reached no swap (the rule was not ready for them).
        int64_t idleDrags = 0;
        // The most frames the rule took from a committed move back to waiting.
        int64_t longestTurnFrames = 0;
        // Boosters that acted (whoever chose them).
        int64_t boosters = 0;
    };

    // Levels the game counted as finished (the game tells; the kit knows no end of a level).
    int64_t levelsFinished = 0;
    // Stop dragging once this many moves were made (0: never).
    int64_t moveLimit = 0;
    // Print the figures to standard output when the application quits.
    bool reportOnQuit = true;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void OnEvent(BoosterUsedEvent) override { ++boostersUsed_; }

    // The figures so far, the running level included.
    Figures figures() const;
    // Levels begun so far, the running one included.
    int64_t levelsStarted() const;
    // "moves 5000, matches ..., CPU 12.3 s" on one line.
    std::string Report() const;
    // Process CPU seconds since the player woke.
    double CpuSeconds() const;
    // "250 moves per CPU second", "0.42 moves per CPU second": a pace that reads right at any size.
    static std::string FormatPace(int64_t moves, double cpuSeconds);

private:
    enum class Step { Idle, Press, Drag, Release, Settle };

    void Follow(LevelRule& rule);
    void Choose(LevelRule& rule);
    void Feed(LevelRule& rule, bool began, bool press, engine::Vec2 point);
    void Hook(bool on);

    engine::Ref<LevelRule> rule_;
    RuleTotals last_;
    int lastScore_ = 0;
    Figures done_; // levels that are over
    Step step_ = Step::Idle;
    // The chosen move's cells as points, and how far the finger has gone along them.
    std::vector<engine::Vec2> points_;
    size_t reached_ = 0;
    Gesture chosen_;
    // Moves the rule did not take since the last one it took.
    RefusedGestures refused_;
    int64_t movesAtDrag_ = 0;
    int64_t failedAtDrag_ = 0;
    int settleFrames_ = 0;
    int64_t turnStart_ = -1;
    engine::Ref<ControlAssistant> hookedTo_;
    // The pointer the input router reads while a drag runs.
    bool began_ = false, press_ = false;
    engine::Vec2 point_;
    double cpuAtStart_ = 0;
    int64_t boostersUsed_ = 0;
};

} // namespace Tessal::GameCore
