/*
 * Confirms the next-level popup with a queued press and release, as a four-step machine advanced
 * by Update. Watch times how long the popup has been up, Press and Release take one frame each,
 * and Wait looks for the popup's own confirmed state before a level is counted. A tap that goes
 * unanswered leads back to Watch, so the whole sequence is tried again.
 */
#include "app/AutoPlayNextLevel.h"

#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupGoNextLevel.h"
#include "core/rules/SwapAutoPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Quorvin {

namespace {

// Leaves out a popup that is closing or already confirmed, so Watch cannot pick up the same popup
// again after its level was counted.
PopupGoNextLevel* ShownPopup() {
    CanvasGlobal* global = CanvasGlobal::instance();
    if (!global || !global->isAlreadyShown<PopupGoNextLevel>()) return nullptr;
    auto it = global->GOCache.find("PopupGoNextLevel");
    if (it == global->GOCache.end() || !it->second) return nullptr;
    auto* popup = it->second->GetComponent<PopupGoNextLevel>();
    return popup && !popup->closing() && !popup->confirmed() ? popup : nullptr;
}

} // namespace

void AutoPlayNextLevel::Update() {
    engine::Input& input = engine().Service<engine::Input>();
    // Computed anew for the press and for the release, so it follows a moving button. With no
    // popup or button it falls back to the UI origin.
    auto confirmAt = [&]() -> engine::Vec2 {
        engine::ui::RectTransform* rect = popup_ ? popup_->buttonConfirm.get() : nullptr;
        const engine::Vec2 ui = rect ? rect->UiBounds().center() : engine::Vec2{0, 0};
        return input.mapping().DesignToScreen(engine::ui::UiSystem::UiToDesign(ui));
    };
    switch (step_) {
    case Step::Watch:
        if (PopupGoNextLevel* shown = ShownPopup()) {
            if (popup_.get() != shown) {
                popup_ = shown->Self<PopupGoNextLevel>();
                shown_ = 0;
            }
            shown_ += engine().time().unscaledDeltaTime;
            if (shown_ >= kLookSeconds) step_ = Step::Press;
        } else {
            // Forgetting the popup makes the look time start from zero when one is shown again,
            // even if it is the same object.
            popup_ = {};
        }
        return;
    case Step::Press:
        if (!popup_) {
            step_ = Step::Watch;
            return;
        }
        input.Queue({engine::InputEventKind::PointerPressed, confirmAt()});
        step_ = Step::Release;
        return;
    case Step::Release:
        input.Queue({engine::InputEventKind::PointerReleased, confirmAt()});
        step_ = Step::Wait;
        waited_ = 0;
        return;
    case Step::Wait:
        // The popup takes the tap within a few frames, or the bot looks again.
        if (popup_ && popup_->confirmed()) {
            if (player) ++player->levelsFinished;
        } else if (popup_ && ++waited_ < kAnswerFrames) {
            return;
        }
        popup_ = {};
        step_ = Step::Watch;
        return;
    }
}

} // namespace Quorvin
