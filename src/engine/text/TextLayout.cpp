/*
 * Lays out rich text in a box: LayoutText parses it into spans and hands them to a Builder, which
 * works in three passes. Split cuts the spans into measured pieces, Wrap deals the pieces out to
 * lines, and Place aligns the lines and emits runs. The order matters, since Wrap needs the widths
 * and Place needs the finished line heights. When the result overflows and the style allows
 * shrinking, LayoutText repeats all three passes with a new Builder at a smaller scale, because
 * other widths can break the lines elsewhere.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Fonts.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A word, a run of spaces, or a sprite: the pieces lines are built from.
struct Piece {
    RichSpanKind kind = RichSpanKind::Text;
    std::string text;
    float size = 0;
    Color color;
    bool space = false;
    bool breakAfter = false; // a line break follows
    float width = 0;
    float height = 0;
    // Distance from the piece's top to its baseline; the largest in a line sets where that line's
    // baseline lies.
    float ascent = 0;
    // What the piece counts for in its line's height. A sprite has its font's line height here,
    // not its own height, so it does not push lines apart.
    float lineHeight = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0; // without trailing spaces
    float height = 0;
    float ascent = 0;
};

// Length of a UTF-8 sequence by its first byte. A byte that cannot start one counts as 1, so a
// walk over malformed text still moves forward.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Good for one Build call, since pieces_ and lines_ are filled and not cleared. It keeps
// references to the fonts, the style and the sprite callback, which must outlive it.
class Builder {
public:
    Builder(Fonts& fonts, const TextStyle& style, Vec2 box, const SpriteSizeFn& spriteSize, float scale)
        : fonts_(fonts), style_(style), box_(box), spriteSize_(spriteSize), scale_(scale) {}

    TextLayout Build(const std::vector<RichSpan>& spans) {
        for (const RichSpan& span : spans)
            Split(span);
        Wrap();
        return Place();
    }

private:
    void Measure(Piece& p) {
        if (p.kind == RichSpanKind::Sprite) {
            float h = p.size;
            float w = h;
            if (spriteSize_)
                if (auto s = spriteSize_(p.text); s && s->y > 0) w = h * s->x / s->y;
            // The height is the font size and the width follows the picture's proportions: a 64 by
            // 32 sprite at size 36 is 72 wide. A height of zero or less would break the division,
            // so such a sprite stays square.
            p.width = w;
            p.height = h;
            p.ascent = fonts_.Ascent(style_.face, p.size);
            p.lineHeight = fonts_.LineHeight(style_.face, p.size);
            return;
        }
        p.width = fonts_.Measure(style_.face, p.size, p.text).x;
        p.ascent = fonts_.Ascent(style_.face, p.size);
        p.lineHeight = fonts_.LineHeight(style_.face, p.size);
        p.height = p.lineHeight;
    }

    void Add(Piece p) {
        Measure(p);
        pieces_.push_back(std::move(p));
    }

    void Split(const RichSpan& span) {
        // A tag replaces the colour but its alpha is multiplied by the style's, so a box faded to
        // 0.5 also fades its tagged text.
        Color colour =
            span.color ? Color{span.color->r, span.color->g, span.color->b, span.color->a * style_.color.a}
                       : style_.color;
        // Spans carry sizes resolved against the unscaled style size, so one scale shrinks tagged
        // and untagged text in proportion.
        float size = span.size * scale_;
        if (span.kind == RichSpanKind::LineBreak) {
            // A break normally marks the piece before it. When there is none, or it already
            // breaks, a blank piece carries the mark: "a\n\nb" gives "a", a blank and "b", thus
            // three lines.
            if (pieces_.empty() || pieces_.back().breakAfter) {
                // An empty line still takes the height of its font.
                Piece empty{RichSpanKind::Text, {}, size, colour};
                empty.breakAfter = true;
                Add(std::move(empty));
            } else {
                pieces_.back().breakAfter = true;
            }
            return;
        }
        if (span.kind == RichSpanKind::Sprite) {
            Add({RichSpanKind::Sprite, span.text, size, Color::White()});
            return;
        }
        const std::string& t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && (t[j] == ' ') == space)
                ++j;
            Piece p{RichSpanKind::Text, t.substr(i, j - i), size, colour};
            p.space = space;
            Add(std::move(p));
            i = j;
        }
    }

    bool Wraps() const { return style_.wrap == TextWrap::Wrap && box_.x > 0; }

    // Splits a word too long for a line of its own between code points.
    std::vector<Piece> Chop(const Piece& word) {
        std::vector<Piece> parts;
        std::string rest = word.text;
        while (!rest.empty()) {
            size_t cut = 0, next = 0;
            while (next < rest.size()) {
                size_t len = CodePointLength(static_cast<unsigned char>(rest[next]));
                // The first code point is taken even when it alone is wider than the box;
                // otherwise nothing would be cut off and the outer loop would not end.
                if (cut > 0 && fonts_.Measure(style_.face, word.size, rest.substr(0, next + len)).x > box_.x)
                    break;
                next += len;
                cut = next;
            }
            Piece part = word;
            // A sequence cut short at the end of the text can put `cut` past the end; substr and
            // erase both stop at the end by themselves.
            part.text = rest.substr(0, cut);
            part.breakAfter = false;
            Measure(part);
            parts.push_back(std::move(part));
            rest.erase(0, cut);
        }
        // The break belongs after the whole word, so just its last part carries it. The word must
        // not be empty, or there would be no last part.
        parts.back().breakAfter = word.breakAfter;
        return parts;
    }

    // Fills lines greedily. The space at which a line wraps stays at the end of the upper line,
    // where it counts for no width and is not drawn. Spaces at the start of the text or after a
    // written break stay as indentation.
    void Wrap() {
        lines_.emplace_back();
        for (size_t i = 0; i < pieces_.size(); ++i) {
            Piece p = pieces_[i];
            Line* line = &lines_.back();
            float needed = line->width + TrailingSpaces(*line) + p.width;
            // In a box 100 wide, a line of 60, a space of 10 and a word of 35 need 105, so the
            // word moves down. Spaces do not start a line themselves, and the small margin absorbs
            // float rounding.
            if (Wraps() && !p.space && !line->pieces.empty() && needed > box_.x + 0.01f) {
                lines_.emplace_back();
                // Adding a line can move the others in memory, so the pointer is taken again.
                line = &lines_.back();
            }
            bool wrappedHere = lines_.size() > 1 && !lines_[lines_.size() - 2].pieces.back().breakAfter;
            if (p.space && line->pieces.empty() && wrappedHere) {
                // A wrapped line does not start with the space it was wrapped at.
                if (!p.breakAfter) continue;
                p.text.clear();
                p.width = 0;
            }
            // By now a long word has been moved to a fresh line, so chopping starts at the left
            // edge. Later words go on behind its last part.
            if (Wraps() && !p.space && p.kind == RichSpanKind::Text && p.width > box_.x &&
                line->pieces.empty()) {
                auto parts = Chop(p);
                for (size_t k = 0; k < parts.size(); ++k) {
                    if (k > 0) {
                        lines_.emplace_back();
                        line = &lines_.back();
                    }
                    Append(*line, std::move(parts[k]));
                }
            } else {
                Append(*line, std::move(p));
            }
            if (lines_.back().pieces.back().breakAfter) lines_.emplace_back();
        }
        // A break at the very end has opened a line that nothing filled. A text without pieces
        // keeps its single empty line, so lineCount is at least 1.
        if (lines_.size() > 1 && lines_.back().pieces.empty()) lines_.pop_back();
        for (Line& line : lines_)
            Finish(line);
    }

    static float TrailingSpaces(const Line& line) {
        float w = 0;
        for (auto it = line.pieces.rbegin(); it != line.pieces.rend() && it->space; ++it)
            w += it->width;
        return w;
    }

    static void Append(Line& line, Piece p) {
        if (p.space) {
            line.pieces.push_back(std::move(p));
            return;
        }
        // Spaces start to count once something follows them: with widths 20, 8 and 20 the line
        // goes 20, 20, 48. The sum is taken before the push, after which the spaces are no longer
        // trailing.
        line.width += TrailingSpaces(line) + p.width;
        line.pieces.push_back(std::move(p));
    }

    void Finish(Line& line) {
        for (const Piece& p : line.pieces) {
            line.ascent = std::max(line.ascent, p.ascent);
            line.height = std::max(line.height, p.lineHeight * style_.lineSpacing);
        }
        // Reached for a text without pieces, which still gets the height of one line in the
        // style's font.
        if (line.pieces.empty()) {
            float size = style_.size * scale_;
            line.ascent = fonts_.Ascent(style_.face, size);
            line.height = fonts_.LineHeight(style_.face, size) * style_.lineSpacing;
        }
    }

    TextLayout Place() {
        TextLayout layout;
        layout.box = box_;
        layout.fontSize = style_.size * scale_;
        layout.lineCount = int(lines_.size());
        float total = 0, widest = 0;
        for (const Line& line : lines_) {
            total += line.height;
            widest = std::max(widest, line.width);
        }
        layout.contentSize = {widest, total};
        // A box side of zero or less sets no limit in that direction, and half a unit over is
        // tolerated.
        layout.overflows = (box_.y > 0 && total > box_.y + 0.5f) || (box_.x > 0 && widest > box_.x + 0.5f);
        float y = 0;
        // Text taller than its box gets a negative start and sticks out evenly: 140 in a box of
        // 100 begins at -20.
        if (style_.verticalAlign == VerticalAlign::Middle) y = (box_.y - total) / 2;
        if (style_.verticalAlign == VerticalAlign::Bottom) y = box_.y - total;
        for (size_t li = 0; li < lines_.size(); ++li) {
            const Line& line = lines_[li];
            float x = 0;
            if (style_.align == TextAlign::Centre) x = (box_.x - line.width) / 2;
            if (style_.align == TextAlign::Right) x = box_.x - line.width;
            for (size_t k = 0; k < line.pieces.size(); ++k) {
                const Piece& p = line.pieces[k];
                bool trailing = p.space && std::all_of(line.pieces.begin() + k, line.pieces.end(),
                                                       [](const Piece& q) { return q.space; });
                if (trailing) break;
                // Puts all sizes on one baseline: where the line's ascent is 30, a piece with
                // ascent 20 starts 10 lower.
                float top = y + line.ascent - p.ascent;
                // A sprite stands with 85% of its height above the baseline and the rest below: 34
                // and 6 for a height of 40.
                if (p.kind == RichSpanKind::Sprite) top = y + line.ascent - p.height * 0.85f;
                Emit(layout, p, Rect{x, top, p.width, p.height}, int(li));
                x += p.width;
            }
            y += line.height;
        }
        return layout;
    }

    // Neighbouring words in one style become one run: one picture to draw instead of many.
    void Emit(TextLayout& layout, const Piece& p, Rect rect, int line) {
        // The blank pieces that hold empty lines open draw nothing; their height is already in y.
        if (p.kind == RichSpanKind::Text && p.text.empty()) return;
        if (!layout.runs.empty()) {
            PlacedRun& last = layout.runs.back();
            if (p.kind == RichSpanKind::Text && last.kind == RichSpanKind::Text && last.line == line &&
                last.size == p.size && last.color == p.color && last.rect.y == rect.y) {
                last.text += p.text;
                // Measured from the run's left edge to the new piece's right edge, so the spaces
                // between are covered.
                last.rect.w = rect.right() - last.rect.x;
                return;
            }
        }
        layout.runs.push_back({p.kind, p.text, style_.face, p.size, p.color, rect, line});
    }

    Fonts& fonts_;
    const TextStyle& style_;
    Vec2 box_;
    const SpriteSizeFn& spriteSize_;
    float scale_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
};

bool Fits(const TextLayout& layout) {
    return !layout.overflows;
}

} // namespace

std::string TextLayout::PlainText() const {
    std::string out;
    int line = 0;
    for (const PlacedRun& run : runs) {
        for (; line < run.line; ++line)
            out += '\n';
        out += run.kind == RichSpanKind::Sprite ? "[" + run.text + "]" : run.text;
    }
    return out;
}

TextLayout LayoutText(Fonts& fonts, std::string_view richText, const TextStyle& style, Vec2 box,
                      const SpriteSizeFn& spriteSize) {
    auto spans = ParseRichText(richText, style.size);
    TextLayout layout = Builder(fonts, style, box, spriteSize, 1).Build(spans);
    if (style.minSize <= 0 || style.minSize >= style.size || Fits(layout)) return layout;
    // Auto-size: shrink in small steps until it fits or reaches the smallest size allowed.
    float size = style.size;
    while (!Fits(layout) && size > style.minSize) {
        // From 36 the first step is 1.8, to 34.2; below 20 each step is 1. The step has that floor
        // and the result stops exactly at minSize, so the loop ends, even if the text still
        // overflows.
        size = std::max(style.minSize, size - std::max(1.0f, size * 0.05f));
        layout = Builder(fonts, style, box, spriteSize, size / style.size).Build(spans);
    }
    return layout;
}

} // namespace engine
