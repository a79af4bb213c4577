/*
 * Builds the cancel bar and moves it between shown, hiding and hidden. Show and Hide start clips,
 * and hiding_ marks the time between the start of the hide clip and its end, when the listener set
 * up in Create switches the object off. The cancel button only passes the press on to
 * BoosterAssistant; it does not hide the bar.
 */
#include "core/boosters/BoosterUI.h"

#include "core/boosters/BoosterAssistant.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Tessal::GameCore {

BoosterUI& BoosterUI::Create(engine::World& world, engine::ui::RectTransform& parent) {
    engine::ui::RectTransform& bar =
        engine::ui::CreateElement(world, "BoosterUI", parent, {0, 0}, {1000, 170});
    bar.gameObject().AddComponent<engine::ui::Image>().SetSprite("counter_slot");
    engine::ui::RectTransform& cancel =
        engine::ui::CreateElement(world, "ButtonCancel", bar, {330, 0}, {280, 110});
    cancel.gameObject().AddComponent<engine::ui::Image>().SetSprite("button_blue_small");
    engine::ui::Button& button = cancel.gameObject().AddComponent<engine::ui::Button>();
    engine::ui::RectTransform& label =
        engine::ui::CreateElement(world, "TextCancel", cancel, {0, 4}, {250, 100});
    label.gameObject().AddComponent<engine::ui::Text>().SetText("Cancel");

    engine::Animator& clips = bar.gameObject().AddComponent<engine::Animator>();
    clips.SetUnscaledTime(true);
    clips.AddClip(kShowClip);
    clips.AddClip(kHideClip);
    BoosterUI& ui = bar.gameObject().AddComponent<BoosterUI>();
    ui.animator = clips.Self<engine::Animator>();
    ui.cancelButton = button.Self<engine::ui::Button>();
    // The listeners hold a checked reference, so a click or a clip's end finds out whether the bar
    // still exists.
    engine::Ref<BoosterUI> self = ui.Self<BoosterUI>();
    button.onClick.AddListener(ui.LifeOf(), [self] {
        if (self) self->Cancel();
    });
    clips.onClipEnded.AddListener(ui.LifeOf(), [self](const std::string& clip) {
        // hiding_ is tested as well as the name: if Show was called in the meantime, a late end of
        // the hide clip must not switch the bar off.
        if (self && clip == kHideClip && self->hiding_) {
            self->hiding_ = false;
            self->gameObject().SetActive(false);
        }
    });
    bar.gameObject().SetActive(false);
    return ui;
}

void BoosterUI::Show() {
    // Calls off a hide still in progress before the show clip starts.
    hiding_ = false;
    gameObject().SetActive(true);
    if (animator) animator->Play(kShowClip);
}

void BoosterUI::Hide() {
    // A bar that is already off stays so, without playing the clip.
    if (!gameObject().activeSelf()) return;
    if (animator && animator->HasClip(kHideClip)) {
        // Set before the clip starts, since the listener acts on its end only while this is true.
        hiding_ = true;
        animator->Play(kHideClip);
        return;
    }
    gameObject().SetActive(false);
}

bool BoosterUI::shown() const {
    // A bar still playing its hide clip counts as not shown, though its object is active.
    return gameObject().activeSelf() && !hiding_;
}

void BoosterUI::Cancel() {
    if (BoosterAssistant* assistant = BoosterAssistant::main()) assistant->Cancel();
}

} // namespace Tessal::GameCore
