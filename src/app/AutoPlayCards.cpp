/*
 * Works the reward card by queuing pointer events at its buttons. Tap queues a press and remembers
 * the button; the next Update queues the release and does nothing else. Otherwise Update follows
 * the shown card, and after a short look taps collect, video or close, in that order of
 * preference. The last button tapped decides how the card is counted once it has gone.
 */
#include "app/AutoPlayCards.h"

#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/PopupCardReward.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Quorvin {

namespace {

// Null also while the card is closing, so Update counts it as gone from that moment and no tap
// lands on a card on its way out.
PopupCardReward* ShownCard() {
    CanvasGlobal* global = CanvasGlobal::instance();
    if (!global || !global->isAlreadyShown<PopupCardReward>()) return nullptr;
    auto it = global->GOCache.find("PopupCardReward");
    if (it == global->GOCache.end() || !it->second) return nullptr;
    auto* card = it->second->GetComponent<PopupCardReward>();
    return card && !card->closing() ? card : nullptr;
}

engine::GameObject* ShownChild(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy() ? object.get() : nullptr;
}

// Goes from UI to design to screen coordinates, the space pointer events use. A button without a
// RectTransform gives the UI origin.
engine::Vec2 ScreenPointOf(engine::Engine& engine, engine::GameObject& button) {
    auto* rect = button.GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 ui = rect ? rect->UiBounds().center() : engine::Vec2{0, 0};
    return engine.Service<engine::Input>().mapping().DesignToScreen(engine::ui::UiSystem::UiToDesign(ui));
}

} // namespace

void AutoPlayCards::Tap(engine::GameObject& button, Tapped what) {
    engine().Service<engine::Input>().Queue(
        {engine::InputEventKind::PointerPressed, ScreenPointOf(engine(), button)});
    pressed_ = button.Self();
    last_ = what;
    shown_ = 0; // look again once the tap has been answered
}

void AutoPlayCards::Update() {
    engine::Input& input = engine().Service<engine::Input>();
    if (pressed_) {
        // The point is worked out again at the release, so a button that moved since the press is
        // followed.
        input.Queue({engine::InputEventKind::PointerReleased, ScreenPointOf(engine(), *pressed_)});
        pressed_ = {};
        return;
    }
    PopupCardReward* card = ShownCard();
    // Runs once for each change of card, before the new one is looked at. A card that goes after a
    // video tap counts as taken, one that goes untapped counts as neither.
    if (card_.get() != card) {
        // The last card has gone (or another came): count how it ended.
        if (last_ == Tapped::Close)
            ++cardsClosed;
        else if (last_ != Tapped::Nothing)
            ++cardsTaken;
        card_ = card ? card->Self<PopupCardReward>() : engine::Ref<PopupCardReward>{};
        last_ = Tapped::Nothing;
        shown_ = 0;
        videoTries_ = 0;
    }
    if (!card) return;
    shown_ += engine().time().unscaledDeltaTime;
    // After a collect or close tap nothing more is pressed; the bot waits for the card to go.
    if (last_ == Tapped::Close || last_ == Tapped::Collect) return;
    // A video that never answers (its blocker went with a scene) must not hold the bot for ever.
    if (card->videoPending() && shown_ < kVideoPatience) return;
    if (shown_ < kLookSeconds) return;
    engine::GameObject* video = card->nodeCollectAd ? ShownChild(card->nodeCollectAd->positive) : nullptr;
    engine::GameObject* collect = card->nodeCollectAd ? ShownChild(card->nodeCollectAd->negative) : nullptr;
    if (collect) {
        Tap(*collect, Tapped::Collect);
        return;
    }
    // Tap sets the look time back to zero, so the patience runs from the video tap. If the first
    // video is still pending after 30 seconds, a second may be asked for; when that fails too, the
    // count is 2 and the close button is next.
    if (video && videoTries_ < kVideoTries) {
        ++videoTries_;
        Tap(*video, Tapped::Video);
        return;
    }
    // No video to be had: close the card once its close button shows.
    if (engine::GameObject* close = ShownChild(card->buttonClose)) Tap(*close, Tapped::Close);
}

} // namespace Quorvin
