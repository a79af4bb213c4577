#pragma once

#include "engine/Behaviour.h"
#include "engine/anim/ITintable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

// Something a canvas draws inside its element's rectangle. Its colour is its tint, so colour and
// alpha animations, tweens and colour-aware sprites drive it. A graphic that is a raycast target
// catches the pointer over its rectangle, even when it is fully transparent (an invisible blocker).
class Graphic : public Behaviour, public ITintable {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color tint() const override { return color_; }
    void SetTint(Color c) override { color_ = c; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The look of a selectable's state (pressed, disabled), multiplied with the colour when drawn,
    // so it never fights an animation of the colour.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    RectTransform& rectTransform();
    // The colour it is drawn with under a group alpha.
    Color DrawColor(float groupAlpha) const;

    virtual void Paint(UiPainter& painter, float groupAlpha) = 0;
    virtual bool HitTest(Vec2 ui) { return rectTransform().ContainsUiPoint(ui); }

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
    RectTransform* rect_ = nullptr;
};

} // namespace engine::ui
