#pragma once

#include "engine/Math.h"
#include "engine/render/Rect.h"
#include "engine/text/RichText.h"
#include "engine/text/TextStyle.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Fonts;

// A piece of laid-out text or an inline sprite, placed relative to the box's top-left corner.
struct PlacedRun {
    RichSpanKind kind = RichSpanKind::Text; // Text or Sprite
    std::string text;                       // the words, or the sprite's name
    FontFace face = FontFace::Regular;
    float size = 0; // font size in design units
    Color color;
    Rect rect; // design units
    int line = 0;
};

// A rich text laid out in a box: lines broken at spaces (or where the text says), aligned. A pure
// value: make it again when the text, the style or the box changes, and draw it every frame.
struct TextLayout {
    std::vector<PlacedRun> runs;
    Vec2 box;
    Vec2 contentSize;   // the extent of the lines
    float fontSize = 0; // after auto-sizing
    int lineCount = 0;
    bool overflows = false; // more lines than the box holds (they are still drawn)

    // The text without its tags, lines joined by "\n"; sprites read as their names in brackets.
    std::string PlainText() const;
};

// The proportions of inline sprites come from `spriteSize` (Renderer::SpriteSize); square without it.
using SpriteSizeFn = std::function<std::optional<Vec2>(std::string_view)>;
TextLayout LayoutText(Fonts& fonts, std::string_view richText, const TextStyle& style, Vec2 box,
                      const SpriteSizeFn& spriteSize = {});

} // namespace engine
