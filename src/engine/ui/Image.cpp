#include "engine/ui/Image.h"

namespace engine::ui {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

} // namespace

void Image::Paint(UiPainter& painter, float groupAlpha) {
    Color color = DrawColor(groupAlpha);
    if (color.a <= 0) return;
    auto c = rectTransform().UiCorners(); // lower-left, upper-left, upper-right, lower-right
    Rect uv{0, 0, 1, 1};
    if (fill_ == Fill::Horizontal) {
        if (fillAmount_ <= 0) return;
        c[2] = Lerp(c[1], c[2], fillAmount_);
        c[3] = Lerp(c[0], c[3], fillAmount_);
        uv.width = fillAmount_;
    } else if (fill_ == Fill::Vertical) {
        if (fillAmount_ <= 0) return;
        c[1] = Lerp(c[0], c[1], fillAmount_);
        c[2] = Lerp(c[3], c[2], fillAmount_);
        uv = {0, 1 - fillAmount_, 1, fillAmount_}; // v runs down the picture
    }
    if (sprite_.empty())
        painter.FillQuad(c, color);
    else
        painter.DrawSprite(sprite_, c, uv, color);
}

} // namespace engine::ui
