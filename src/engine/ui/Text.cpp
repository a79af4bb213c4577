#include "engine/ui/Text.h"

namespace engine::ui {

void Text::Paint(UiPainter& painter, float groupAlpha) {
    const Color own = color();
    const Color state = stateTint();
    // Untagged runs take the text's colour, tagged runs keep theirs; fades and pressed looks
    // reach both through the tint.
    Color tint{state.r, state.g, state.b, own.a * state.a * groupAlpha};
    if (text_.empty() || tint.a <= 0) return;
    TextDraw draw;
    draw.text = text_;
    draw.corners = rectTransform().UiCorners();
    draw.size = rectTransform().size();
    draw.color = tint;
    draw.style = style_;
    draw.style.color = {own.r, own.g, own.b, 1};
    draw.cache = &cache_;
    painter.DrawText(draw);
}

} // namespace engine::ui
