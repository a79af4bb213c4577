/*
 * Turns paint calls made in the UI's centred, y-up space into renderer calls in design space.
 * Quads are converted corner by corner, so turned or scaled elements keep their shape, while clips
 * become upright rectangles. Text takes more work: its box is rebuilt from the corners, the style
 * is scaled to match, and the layout is reused from the caller's cache until its inputs change.
 */
#include "engine/ui/RendererPainter.h"

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Our corners run lower-left, upper-left, upper-right, lower-right; the renderer's quads run
// top-left, top-right, bottom-right, bottom-left of the picture.
Renderer::Quad ToQuad(const std::array<Vec2, 4>& c) {
    return {UiSystem::UiToDesign(c[1]), UiSystem::UiToDesign(c[2]), UiSystem::UiToDesign(c[3]),
            UiSystem::UiToDesign(c[0])};
}

// A rectangle starts at its lower edge in UI space but at its upper edge in design space, so the
// top edge is what gets converted: {-540, 860, 1080, 100} becomes {0, 0, 1080, 100}.
engine::Rect ToDesign(Rect r) {
    Vec2 topLeft = UiSystem::UiToDesign({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width, r.height};
}

// The colour is part of the match because it goes into the layout, whereas a fade comes through
// draw.color and reuses the layout.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.face == b.face && a.size == b.size && a.color == b.color && a.align == b.align &&
           a.verticalAlign == b.verticalAlign && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.minSize == b.minSize;
}

} // namespace

void RendererPainter::FillQuad(const std::array<Vec2, 4>& corners, Color color) {
    renderer_.FillQuad(ToQuad(corners), color);
}

void RendererPainter::DrawSprite(std::string_view sprite, const std::array<Vec2, 4>& corners, Rect uv,
                                 Color color) {
    renderer_.DrawSpriteQuad(sprite, ToQuad(corners), engine::Rect{uv.x, uv.y, uv.width, uv.height}, color);
}

void RendererPainter::DrawText(const TextDraw& draw) {
    // The renderer lays text out upright: the box is the element's size, upright about the
    // element's centre (a turned label stays where its element is), and the font follows the
    // element's scale.
    const Vec2 ll = draw.corners[0], ul = draw.corners[1], ur = draw.corners[2], lr = draw.corners[3];
    const float width = (lr - ll).Length();
    const float height = (ul - ll).Length();
    const Vec2 centre{(ll.x + ur.x) / 2, (ll.y + ur.y) / 2};
    const Vec2 topLeft = UiSystem::UiToDesign({centre.x - width / 2, centre.y + height / 2});
    TextStyle style = draw.style;
    // Width decides the scale, with height as the fallback for a zero-width element: 200 units
    // drawn 300 wide give 1.5, so a size of 48 becomes 72.
    const float scale =
        draw.size.x > 0 ? width / draw.size.x : (draw.size.y > 0 ? height / draw.size.y : 1.0f);
    // The negated test turns away NaN as well as zero.
    if (!(scale > 0)) return;
    style.size *= scale;
    style.minSize *= scale;
    TextLayoutCache local;
    TextLayoutCache& cache = draw.cache ? *draw.cache : local;
    const Vec2 box{width, height};
    if (!cache.valid || cache.text != draw.text || !(cache.box == box) || !SameStyle(cache.style, style)) {
        cache.text = std::string(draw.text);
        cache.style = style;
        cache.box = box;
        cache.layout = LayoutText(renderer_.fonts(), draw.text, style, box,
                                  [this](std::string_view sprite) { return renderer_.SpriteSize(sprite); });
        cache.valid = true;
    }
    renderer_.DrawText(cache.layout, topLeft, draw.color);
}

void RendererPainter::PushClip(Rect uiRect) {
    renderer_.PushClip(ToDesign(uiRect));
}

void RendererPainter::PopClip() {
    renderer_.PopClip();
}

std::optional<Vec2> RendererPainter::SpriteSize(std::string_view sprite) {
    return renderer_.SpriteSize(sprite);
}

} // namespace engine::ui
