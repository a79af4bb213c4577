/*
 * Finds a graphic's rectangle once and blends its colour, state tint and group alpha for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() {
    if (!rect_) rect_ = &RectTransformOf(gameObject());
    return *rect_;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * stateTint_;
    c.a *= groupAlpha;
    return c;
}

} // namespace engine::ui
