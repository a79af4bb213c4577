/*
 * Plays boosters for the bot as a two-step machine driven by Update. In Watch it counts the
 * session's swaps up to a drawn target and presses a random booster button through Try; when the
 * panel accepts, Choosing calls Touch each frame until a cell is clicked or the booster is
 * cancelled. Both steps look the panel up afresh, so no panel pointer is kept between frames.
 */
#include "app/AutoPlayBoosters.h"

#include "app/level/BoosterButtonMeta.h"
#include "app/level/BoosterPanelMeta.h"
#include "core/base/ItemColor.h"
#include "core/content/Slot.h"
#include "core/session/ControlAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/World.h"

#include <vector>

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {

BoosterPanelMeta* FindPanel(engine::World& world) {
    std::vector<BoosterPanelMeta*> panels = world.FindObjectsOfType<BoosterPanelMeta>();
    return panels.empty() ? nullptr : panels.front();
}

} // namespace

void AutoPlayBoosters::Update() {
    const std::shared_ptr<GameCore::SessionInfo>& session = GameCore::SessionInfo::current;
    if (!session || !session->rule || !session->isPlaying) return;
    // The pointer is kept only for comparison and is never followed, so it may outlive its
    // session.
    if (session.get() != session_) {
        // A new level: the count of swaps starts again.
        session_ = session.get();
        step_ = Step::Watch;
        nextAt_ = -1;
    }
    engine::Random& random = engine().random();
    // A negative target means none is drawn yet. The upper bound of Range is exclusive, hence the
    // + 1: at 20 swaps with limits 6 and 14 the target falls between 26 and 34.
    if (nextAt_ < 0) nextAt_ = session->swapEvent + random.Range(minSwaps, maxSwaps + 1);

    if (step_ == Step::Choosing) {
        BoosterPanelMeta* panel = FindPanel(world());
        if (!panel) {
            step_ = Step::Watch;
            return;
        }
        Touch(*panel);
        return;
    }
    if (session->swapEvent < nextAt_ || session->mBooster) return;
    // A target reached while the level is busy is kept, so the try comes on the first frame that
    // waits for a move.
    if (session->rule->GetMode() != GameCore::PlayingMode::Wait) return;
    // Drawn before the try, so a missing panel or a refused button costs a whole interval instead
    // of a new press every frame.
    nextAt_ = session->swapEvent + random.Range(minSwaps, maxSwaps + 1);
    if (BoosterPanelMeta* panel = FindPanel(world())) Try(*panel);
}

void AutoPlayBoosters::Try(BoosterPanelMeta& panel) {
    if (panel.buttons.empty() || panel.usingBooster) return;
    ++tries;
    const engine::Ref<BoosterButtonMeta>& button =
        panel
            .buttons[static_cast<size_t>(engine().random().Range(0, static_cast<int>(panel.buttons.size())))];
    if (!button) return;
    // The button checks the coins and says "Not enough points" when they are short.
    button->onClick();
    // The panel's own flag tells whether the press was accepted; a refusal leaves the step at
    // Watch and counts as a try only.
    if (!panel.usingBooster) return;
    ++chosen;
    step_ = Step::Choosing;
    waited_ = 0;
}

void AutoPlayBoosters::Touch(BoosterPanelMeta& panel) {
    GameCore::ControlAssistant* control = GameCore::ControlAssistant::main();
    if (!panel.usingBooster || !control) {
        step_ = Step::Watch;
        return;
    }
    if (control->currentMode != GameCore::ControlMode::Click) {
        // Counts calls, one a frame: with a limit of 300 the booster is cancelled on the 301st
        // frame without Click mode.
        if (++waited_ > kAskFrames) {
            panel.cancelUsingBooster();
            step_ = Step::Watch;
        }
        return;
    }
    // Any coloured cell without a block suits every booster of the shelf.
    std::vector<engine::Ref<GameCore::Slot>> cells;
    for (const auto& [at, slot] : GameCore::Slot::allActive)
        if (slot && !slot->block && GameCore::ItemColorUtils::IsPhysicalColor(slot->color()))
            cells.push_back(slot);
    if (cells.empty()) {
        panel.cancelUsingBooster();
    } else {
        control->onClick(
            cells[static_cast<size_t>(engine().random().Range(0, static_cast<int>(cells.size())))]);
    }
    // One click ends the choice whether or not the booster acted; the next try waits for its own
    // target.
    step_ = Step::Watch;
}

} // namespace Quorvin
