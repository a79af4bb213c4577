/*
 * Runs a popup from opening to closing. Open() raises a dim background, schedules the PreOpen
 * notice and plays the opening; the ways to close meet in closeInternal(), which starts one close
 * routine that tells the listeners and then disables the object. closing_ is set from the start of
 * a close until its end, so repeated closes do nothing, and an Open() in between first settles the
 * running close. Popups with clips use an Animator, the others the scripted variants.
 */
#include "app/popups/Popup.h"

#include "app/popups/LayoutBinding.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace Quorvin {

namespace {

// The dim background's first touch closes its popup.
class TouchOutCloser : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<Popup> popup;
    void OnPointerDown(const engine::ui::PointerEvent&) override {
        if (used_ || !popup) return;
        used_ = true;
        popup->Close();
    }

private:
    bool used_ = false;
};

// The animator's states are "Open" and "Close"; the template names the library clips behind them.
void AddState(engine::Engine& engine, engine::Animator& animator, const std::string& clip, const char* state,
              const std::string& where) {
    std::shared_ptr<const engine::AnimationClip> found =
        engine.Service<engine::AnimationLibrary>().Find(clip);
    if (!found) throw engine::ui::LayoutError(where + ": no animation clip is named \"" + clip + "\"");
    // The library's clip is const and shared, so the state name goes on a copy.
    auto renamed = std::make_shared<engine::AnimationClip>(*found);
    renamed->name = state;
    animator.AddClip(std::move(renamed));
}

} // namespace

void Popup::bind(LayoutBinding& layout) {
    // A setting the document leaves out keeps the member's present value.
    if (auto c = layout.colorProperty("background")) backgroundColor = *c;
    if (auto f = layout.flagProperty("privateBackground")) hasPrivateBackground = *f;
    if (auto f = layout.flagProperty("hideOnTouchOut")) hideOnTouchOut = *f;
    std::optional<std::string> open = layout.property("open");
    std::optional<std::string> close = layout.property("close");
    if (open || close) {
        if (!open || !close)
            throw engine::ui::LayoutError(layout.document().root.where +
                                          ": an animated popup names both its open and its close clip");
        auto& animator = gameObject().AddComponent<engine::Animator>();
        // Unscaled time keeps the clips running while the game's time scale is 0, in step with the
        // background's fade and the close routine's real-time wait.
        animator.SetUnscaledTime(true);
        AddState(engine(), animator, *open, "Open", layout.document().root.where);
        AddState(engine(), animator, *close, "Close", layout.document().root.where);
        // The clips fade the whole popup through one opacity group.
        if (!gameObject().GetComponent<engine::ui::CanvasGroup>())
            gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    layout.action("close", [this] { Close(); });
}

// Null for a popup whose template names no clips; Open() and closeInternal() choose the scripted
// path by that.
engine::Animator* Popup::animator() const {
    return gameObject().GetComponent<engine::Animator>();
}

void Popup::OnEnable() {
    // The handle carries the popup's life, so the handler's entry does not outlast it unnoticed.
    BackPressHandler::push(engine::Ref<BackPressListener>(LifeOf(), this));
}

void Popup::OnDisable() {
    BackPressHandler::remove(this);
}

bool Popup::onBackPress() {
    closeInternal();
    return true;
}

void Popup::Open() {
    // Must come first: it clears closing_, without which later closes would be ignored, and it
    // keeps the old background, which is then faded back in instead of made anew.
    FinishInterruptedClose();
    if (!hasPrivateBackground && !dimBackground)
        MakeDimBackground();
    else if (dimBackground)
        FadeDimBackground(backgroundColor.a, kBackgroundFadeSeconds);
    // Done after the background is made, so that a background under the same parent does not end
    // up in front of the popup.
    transform().SetAsLastSibling();
    // Drops a notice still waiting from an earlier Open(), so two opens in one frame give one
    // PreOpen.
    preOpen_.Stop();
    preOpen_ = StartRoutine(NoticePreOpen(), "PreOpen");
    if (engine::Animator* a = animator())
        a->Play("Open");
    else
        animateOpenScripting();
}

engine::Routine Popup::NoticePreOpen() {
    // The frame's delay lets a caller set its listener just after Open() and still hear PreOpen.
    co_await engine::NextFrame{};
    Notify(PopupAction::PreOpen);
}

void Popup::MakeDimBackground() {
    engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) {
        engine::Log::Warning("popup {}: no canvas above it, so no dim background", name());
        return;
    }
    engine::ui::RectTransform& rect =
        engine::ui::CreateElement(world(), "PopupBackground", canvas->rectTransform());
    rect.Stretch();
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    // Starts fully transparent, so that the fade below runs from 0 up to the background's own
    // alpha.
    engine::Color clear = backgroundColor;
    clear.a = 0;
    image.SetColor(clear);
    if (hideOnTouchOut) rect.gameObject().AddComponent<TouchOutCloser>().popup = Self<Popup>();
    dimBackground = rect.gameObject().Self();
    FadeDimBackground(backgroundColor.a, kBackgroundFadeSeconds);
}

void Popup::FadeDimBackground(float alpha, float seconds) {
    if (!dimBackground) return;
    auto* image = dimBackground->GetComponent<engine::ui::Image>();
    if (!image) return;
    engine::TweenManager& tweens = engine::Tweens::Of(engine());
    // Ends the earlier fade first; otherwise a fade in and a fade out could both drive the alpha.
    tweens.Kill(dimBackground->LifeOf());
    tweens.Fade(*image, alpha, seconds).SetUpdate(engine::TimeMode::Unscaled);
}

void Popup::Close(std::function<void()> onClosed) {
    // A second close while one runs changes nothing, its callback included.
    if (closing_) return;
    // Stored only past the guard, so a refused call cannot replace the callback of the close under
    // way.
    onClosedCallback = std::move(onClosed);
    closeInternal();
}

void Popup::Close() {
    closeInternal();
}

void Popup::closeInternal() {
    if (closing_) return;
    closing_ = true;
    if (engine::Animator* a = animator()) {
        a->Play("Close");
        FadeDimBackground(0, kBackgroundFadeOutSeconds);
        // The wait is a constant, not the clip's length: a longer close clip is cut off when the
        // popup is disabled.
        runCloseRoutine(kAnimatedCloseSeconds);
    } else {
        animateCloseScripting();
    }
}

void Popup::animateCloseScripting() {
    // With a wait of 0 the routine does not pause between PreClose and Closed, and the background
    // goes without a fade.
    runCloseRoutine(0);
}

void Popup::runCloseRoutine(double wait) {
    closeRoutine_.Stop();
    closeRoutine_ = StartRoutine(CloseRoutine(wait), "Close");
}

void Popup::Notify(PopupAction action) {
    if (popupListener) {
        // A listener may set another one while it is told; the copy is the one told now.
        auto listener = popupListener;
        listener(action);
    }
    onPopupAction(action);
}

engine::Routine Popup::CloseRoutine(double wait) {
    // Listeners and the wait may outlive the popup, so this handle is checked after them before
    // any member is touched again.
    engine::Ref<Popup> self = Self<Popup>();
    Notify(PopupAction::PreClose);
    if (wait > 0) co_await engine::WaitForSecondsRealtime(wait);
    if (!self) co_return;
    if (dimBackground) world().Destroy(*dimBackground);
    // Cleared so that the next Open() makes a new background.
    dimBackground.Reset();
    TellClosed();
    if (!self) co_return;
    closing_ = false;
    // Calls the hook directly, not through Notify(), because TellClosed() has already told the
    // listener.
    onPopupAction(PopupAction::Closed);
    disablePopup();
}

// Tells the listener first, then the callback. Each is moved out before it is called, so it hears
// of one close only, and a replacement it sets during the call is not wiped. A listener must
// therefore be set again for the next opening.
void Popup::TellClosed() {
    if (popupListener) {
        auto listener = std::move(popupListener);
        popupListener = nullptr;
        listener(PopupAction::Closed);
    }
    if (onClosedCallback) {
        auto callback = std::move(onClosedCallback);
        onClosedCallback = nullptr;
        callback();
    }
}

// Opening again while the close routine waits: the close is over as far as its listener and
// callback know, but the popup stays up, with its background.
void Popup::FinishInterruptedClose() {
    if (!closing_) return;
    // Without this the old routine would wake up and disable the reopened popup.
    closeRoutine_.Stop();
    closing_ = false;
    TellClosed();
    onPopupAction(PopupAction::Closed);
}

void Popup::OnDestroy() {
    // A popup that dies open takes its background along.
    if (dimBackground) world().Destroy(*dimBackground);
}

void Popup::disablePopup() {
    // Hidden, not destroyed. Open() does not activate the object, so it must be made active again
    // before the next opening.
    gameObject().SetActive(false);
}

} // namespace Quorvin
