#pragma once

#include "engine/Math.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Rect.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

// A text laid out once and kept while its text, style and box stay the same (text components own one).
struct TextLayoutCache {
    std::string text;
    TextStyle style;
    Vec2 box;
    bool valid = false;
    TextLayout layout;
};

struct TextDraw {
    std::string_view text;       // with rich-text tags
    std::array<Vec2, 4> corners; // the box in UI space: lower-left, upper-left, upper-right, lower-right
    Color color;                 // multiplies every run (fades, pressed looks)
    Vec2 size;                   // the box in the element's own units, before its scale
    TextStyle style;             // in the element's own units too
    TextLayoutCache* cache = nullptr;
};

// What UI widgets draw with, in UI space (design units, origin at the screen's centre, y up). The
// drawing back end turns it into screen pixels; tests record it.
class UiPainter {
public:
    virtual ~UiPainter() = default;
    // A quad by its corners (lower-left, upper-left, upper-right, lower-right), solid or textured
    // with the part `uv` (0..1, v down the picture) of a sprite.
    virtual void FillQuad(const std::array<Vec2, 4>& corners, Color color) = 0;
    virtual void DrawSprite(std::string_view sprite, const std::array<Vec2, 4>& corners, Rect uv,
                            Color color) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    // Drawing is kept inside the intersection of the pushed rectangles until they are popped.
    virtual void PushClip(Rect uiRect) = 0;
    virtual void PopClip() = 0;
    // The art's own size (for pictures that keep their proportions); none when it is unknown.
    virtual std::optional<Vec2> SpriteSize(std::string_view) { return std::nullopt; }
};

} // namespace engine::ui
