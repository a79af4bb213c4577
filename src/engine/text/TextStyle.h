#pragma once

#include "engine/Math.h"

namespace engine {

enum class FontFace { Regular, Bold };
enum class TextAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class TextWrap { Wrap, NoWrap };

// How a text box draws its text. Sizes are design units: the font's em size, as a text component's
// font size is.
struct TextStyle {
    FontFace face = FontFace::Regular;
    float size = 36;
    Color color = Color::White(); // for the runs no <color> tag paints
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    TextWrap wrap = TextWrap::Wrap;
    float lineSpacing = 1; // times the font's own line height
    // When above zero and the text does not fit its box, the size shrinks toward this one.
    float minSize = 0;
};

} // namespace engine
