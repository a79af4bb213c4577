#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace engine::ui {

RectTransform& Graphic::rectTransform() {
    if (!rect_) {
        rect_ = gameObject().GetComponent<RectTransform>();
        if (!rect_) rect_ = &gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * stateTint_;
    c.a *= groupAlpha;
    return c;
}

} // namespace engine::ui
