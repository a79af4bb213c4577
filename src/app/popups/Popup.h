#pragma once

#include "app/popups/BackPressHandler.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace Quorvin {

class LayoutBinding;

enum class PopupAction { None = 0, PreOpen = 1, PreClose = 2, Closed = 3 };

// The base of every popup: a dim background made when it opens, an open and a close animation
// (an animator's "Open" and "Close" states, or scripted ones), the listener told of each step,
// the callback run once it has closed, and the back key, which closes it.
class Popup : public engine::Behaviour, public BackPressListener {
public:
    static constexpr float kBackgroundFadeSeconds = 0.4f;
    static constexpr float kBackgroundFadeOutSeconds = 0.2f;
    static constexpr double kAnimatedCloseSeconds = 0.5;

    // Settings.
    engine::Color backgroundColor{0.03f, 0.02f, 0.08f, 0.7f};
    bool hasPrivateBackground = false;
    bool hideOnTouchOut = false;

    // State.
    engine::Ref<engine::GameObject> dimBackground;
    std::function<void(PopupAction)> popupListener;
    std::function<void()> onClosedCallback;

    virtual void Open();
    void Close();
    void Close(std::function<void()> onClosed);
    void closeInternal();
    void setPopupListener(std::function<void(PopupAction)> listener) { popupListener = std::move(listener); }
    void setOnClosedListener(std::function<void()> action) { onClosedCallback = std::move(action); }
    bool onBackPress() override;

    // True from a Close until the popup has closed.
    bool closing() const { return closing_; }

    // Takes what the template gives: the root's settings (background, hideOnTouchOut,
    // privateBackground, and the open/close clips that make an animator) and the "close" action.
    // Subclasses take their own elements after calling it.
    virtual void bind(LayoutBinding& layout);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual void animateOpenScripting() {}
    // The base runs the close routine at once.
    virtual void animateCloseScripting();
    // The base hides the popup; a popup that destroys itself is made anew next time.
    virtual void disablePopup();
    virtual void onPopupAction(PopupAction) {}

    // The close routine after `wait` seconds (unscaled, so a paused game still closes popups).
    void runCloseRoutine(double wait);
    engine::Animator* animator() const;

private:
    void MakeDimBackground();
    void FadeDimBackground(float alpha, float seconds);
    void FinishInterruptedClose();
    void TellClosed();
    engine::Routine CloseRoutine(double wait);
    engine::Routine NoticePreOpen();
    void Notify(PopupAction action);

    bool closing_ = false;
    engine::RoutineHandle closeRoutine_;
    engine::RoutineHandle preOpen_;
};

} // namespace Quorvin
