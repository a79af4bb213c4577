#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <cstdint>

namespace Quorvin {

class BoosterPanelMeta;

// The bot's booster habit: every so many swaps, while the level waits for a move, it presses one of
// the level screen's booster buttons as a player would (so it pays with its coins, and without
// enough of them the button refuses) and touches a cell the booster accepts.
class AutoPlayBoosters : public engine::Behaviour {
public:
    // Swaps between two tries, drawn anew each time.
    int minSwaps = 6;
    int maxSwaps = 14;
    // Frames it waits for the booster to ask for a cell before it cancels.
    static constexpr int kAskFrames = 300;

    // Tries made and boosters chosen so far (chosen ones that acted are counted by the bot's
    // figures from the booster notice).
    int64_t tries = 0;
    int64_t chosen = 0;

    void Update() override;

private:
    enum class Step { Watch, Choosing };
    void Try(BoosterPanelMeta& panel);
    void Touch(BoosterPanelMeta& panel);

    Step step_ = Step::Watch;
    int nextAt_ = -1; // the session's swap count for the next try
    int waited_ = 0;
    const void* session_ = nullptr;
};

} // namespace Quorvin
