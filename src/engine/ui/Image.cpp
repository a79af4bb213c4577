/*
 * Draws a sprite or a plain quad in its element's rectangle, first fitting it to the art's
 * proportions, then cutting it to the fill amount.
 */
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
    Rect local = rectTransform().rect();
    if (preserveAspect_ && !sprite_.empty())
        if (auto art = painter.SpriteSize(sprite_); art && art->x > 0 && art->y > 0 && local.height > 0) {
            const float aspect = art->x / art->y;
            // The tighter side decides: square art in a 200 by 100 rectangle has aspect 1 against
            // 2, so it becomes 100 by 100, centred.
            Vec2 size = local.width / local.height > aspect ? Vec2{local.height * aspect, local.height}
                                                            : Vec2{local.width, local.width / aspect};
            Vec2 centre = local.center();
            local = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
        }
    auto c = rectTransform().UiCornersOf(local); // lower-left, upper-left, upper-right, lower-right
    Rect uv{0, 0, 1, 1};
    if (fill_ == Fill::Horizontal) {
        if (fillAmount_ <= 0) return;
        // Corners and uv shrink by the same fraction, so the picture is cropped, not squeezed.
        c[2] = Lerp(c[1], c[2], fillAmount_);
        c[3] = Lerp(c[0], c[3], fillAmount_);
        uv.width = fillAmount_;
    } else if (fill_ == Fill::Vertical) {
        if (fillAmount_ <= 0) return;
        c[1] = Lerp(c[0], c[1], fillAmount_);
        c[2] = Lerp(c[3], c[2], fillAmount_);
        // At 0.25 this takes v from 0.75 to 1, the bottom quarter.
        uv = {0, 1 - fillAmount_, 1, fillAmount_}; // v runs down the picture
    }
    if (sprite_.empty())
        painter.FillQuad(c, color);
    else
        painter.DrawSprite(sprite_, c, uv, color);
}

} // namespace engine::ui
