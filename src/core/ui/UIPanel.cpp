#include "core/ui/UIPanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Tessal::GameCore {

bool UIPanel::isVisible() const {
    return fade_.IsRunning() ? target_ : gameObject().activeSelf();
}

void UIPanel::SetVisible(bool visible) {
    if (visible == isVisible()) return;
    target_ = visible;
    fade_.Stop();
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    // A panel that was switched off fades in from nothing, whatever alpha it was left at.
    if (visible && !gameObject().activeSelf()) {
        if (group) group->SetAlpha(0);
        gameObject().SetActive(true);
    }
    // A panel whose parent is switched off cannot run a fade: it switches at once.
    if (!group || fadeSeconds <= 0 || !gameObject().activeInHierarchy()) {
        if (group) group->SetAlpha(visible ? 1.0f : 0.0f);
        gameObject().SetActive(visible);
        return;
    }
    fade_ = StartRoutine(Fade(visible), "Fade");
}

engine::Routine UIPanel::Fade(bool visible) {
    // Counted for as long as the fade lives: stopped, finished or destroyed with its panel.
    struct Counted {
        Counted() { ++runningAnimations_; }
        ~Counted() { --runningAnimations_; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
    } counted;
    engine::Ref<engine::ui::CanvasGroup> group =
        GetComponent<engine::ui::CanvasGroup>()->Self<engine::ui::CanvasGroup>();
    const engine::Time& time = engine().time();
    const float from = group->alpha();
    const float to = visible ? 1.0f : 0.0f;
    for (double t = 0; t < fadeSeconds; t += time.unscaledDeltaTime) {
        group->SetAlpha(from + (to - from) * static_cast<float>(t / fadeSeconds));
        co_await engine::NextFrame{};
        if (!group) co_return;
    }
    group->SetAlpha(to);
    if (!visible) gameObject().SetActive(false);
}

} // namespace Tessal::GameCore
