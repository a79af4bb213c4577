#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RichSpanKind { Text, Sprite, LineBreak };

// One stretch of a rich text in one style. A sprite span holds the sprite's name in `text`.
struct RichSpan {
    RichSpanKind kind = RichSpanKind::Text;
    std::string text;
    float size = 0;
    std::optional<Color> color; // empty: the text box's own colour
    bool operator==(const RichSpan&) const = default;
};

// Splits a text with the tags <size=N>, <size=N%>, </size>, <color=#RRGGBB[AA]>, <color=name>,
// </color>, <sprite name="x">, <br> and "\n" into spans; tags nest. `baseSize` is the box's font
// size, which percentages refer to. A tag that is not one of these, or is malformed, or closes
// nothing, stays in the text as written, so an authoring mistake shows on screen.
std::vector<RichSpan> ParseRichText(std::string_view text, float baseSize);

// "#RRGGBB", "#RRGGBBAA", "#RGB" or a basic colour name ("white", "red"...).
std::optional<Color> ParseColor(std::string_view text);

} // namespace engine
