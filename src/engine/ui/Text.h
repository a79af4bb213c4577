#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

// A text in its element's rectangle, with the text renderer's rich-text tags (<size>, <color>,
// <sprite>, <br>). It scales with its element (a popup's pop-in scales its labels too).
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Face, size (design units), alignment, wrapping, line spacing and auto-size minimum. The
    // style's colour is not used: the graphic's colour is.
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    void SetFontSize(float size) { style_.size = size; }
    void SetAlignment(TextAlign align, VerticalAlign vertical) {
        style_.align = align;
        style_.verticalAlign = vertical;
    }

    void Paint(UiPainter& painter, float groupAlpha) override;

private:
    std::string text_;
    TextStyle style_{FontFace::Regular, 48, Color::White(), TextAlign::Centre, VerticalAlign::Middle};
    TextLayoutCache cache_;
};

} // namespace engine::ui
