/*
 * Checks how text is laid out in a box: wrapping, line breaks, alignment, mixed sizes, inline
 * sprites and shrinking to fit. LayoutText returns placed runs with their rectangles, along with
 * the line count, content size and final font size. Expected positions are computed from the same
 * Fonts object that the layout measures with, so the tests do not depend on one font's exact
 * widths. Small tolerances absorb rounding.
 */
#include "engine/text/TextLayout.h"
#include "engine/text/Fonts.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    Fonts fonts;
    // Layout reads this at each call, so a test changes it between calls. The fixture is built
    // anew for each test, so changes do not carry over.
    TextStyle style;
    TextLayout Layout(std::string_view text, Vec2 box) { return LayoutText(fonts, text, style, box); }
};

} // namespace

TEST_F(TextLayoutTest, FontsAreThere) {
    ASSERT_TRUE(fonts.available());
    EXPECT_GT(fonts.Measure(FontFace::Regular, 40, "Hello").x, 50);
    // Bold is wider than regular.
    EXPECT_GT(fonts.Measure(FontFace::Bold, 40, "Hello").x, fonts.Measure(FontFace::Regular, 40, "Hello").x);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBox) {
    float word = fonts.Measure(style.face, style.size, "word").x;
    float space = fonts.Measure(style.face, style.size, " ").x;
    // Room for two words and a space, not three.
    float width = word * 2 + space * 2;
    // Three words need 3 words + 2 spaces, which is one word too wide; two need 2 words + 1 space,
    // leaving a space to spare for rounding. Five words therefore fall into lines of 2, 2 and 1.
    TextLayout layout = Layout("word word word word word", {width, 1000});
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_EQ(layout.PlainText(), "word word\nword word\nword");
    for (const PlacedRun& run : layout.runs) {
        EXPECT_LE(run.rect.right(), width + 0.5f) << run.text;
        EXPECT_EQ(run.text.front(), 'w') << "a wrapped line starts with its word";
    }
    style.wrap = TextWrap::NoWrap;
    EXPECT_EQ(Layout("word word word word word", {width, 1000}).lineCount, 1);
}

TEST_F(TextLayoutTest, LineBreaksAndEmptyLinesCount) {
    TextLayout layout = Layout("one\n\nthree", {1000, 1000});
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_EQ(layout.PlainText(), "one\n\nthree");
    // The empty line counts in lineCount but has no run, so runs[1] is the third line and lies two
    // line heights below the first.
    ASSERT_EQ(layout.runs.size(), 2u);
    EXPECT_NEAR(layout.runs[1].rect.y - layout.runs[0].rect.y, 2 * fonts.LineHeight(style.face, style.size),
                1);
}

TEST_F(TextLayoutTest, AlignsInTheBox) {
    struct Case {
        TextAlign align;
        VerticalAlign vertical;
        float x; // fraction of the free width left of the text
        float y; // fraction of the free height above it
    } cases[] = {
        {TextAlign::Left, VerticalAlign::Top, 0, 0},
        {TextAlign::Centre, VerticalAlign::Middle, 0.5f, 0.5f},
        {TextAlign::Right, VerticalAlign::Bottom, 1, 1},
    };
    Vec2 box{800, 300};
    for (const Case& c : cases) {
        style.align = c.align;
        style.verticalAlign = c.vertical;
        TextLayout layout = Layout("Hi", box);
        ASSERT_EQ(layout.runs.size(), 1u);
        const Rect& r = layout.runs[0].rect;
        // The free space is what the box has left after the content. Left puts none of it before
        // the text, Centre half and Right all of it.
        EXPECT_NEAR(r.x, (box.x - layout.contentSize.x) * c.x, 1);
        EXPECT_NEAR(r.y, (box.y - layout.contentSize.y) * c.y, 2);
    }
}

TEST_F(TextLayoutTest, StylesSplitRunsAndSizesChangeTheLine) {
    TextLayout layout = Layout("small <size=80><color=#ff0000>BIG</color></size> small", {2000, 500});
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[1].text, "BIG");
    EXPECT_EQ(layout.runs[1].size, 80);
    EXPECT_EQ(layout.runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(layout.runs[0].color, style.color);
    // Runs sit on one baseline: the big one reaches higher.
    EXPECT_LT(layout.runs[1].rect.y, layout.runs[0].rect.y);
    // A run's top plus its ascent is its baseline. The 36 is the size of the untagged runs and has
    // to match style.size.
    EXPECT_NEAR(layout.runs[0].rect.y + fonts.Ascent(style.face, 36),
                layout.runs[1].rect.y + fonts.Ascent(style.face, 80), 1);
    EXPECT_GE(layout.runs[1].rect.x, layout.runs[0].rect.right());
}

TEST_F(TextLayoutTest, InlineSpriteTakesItsProportions) {
    // Stands in for the art lookup. A 200 x 100 sprite keeps its 2:1 shape at the height of the
    // font size, so it is twice that size wide.
    SpriteSizeFn sizes = [](std::string_view name) -> std::optional<Vec2> {
        if (name == "wide") return Vec2{200, 100};
        return std::nullopt;
    };
    TextLayout layout =
        LayoutText(fonts, "10<sprite name=\"wide\"><sprite name=\"other\">", style, {1000, 200}, sizes);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[1].kind, RichSpanKind::Sprite);
    EXPECT_NEAR(layout.runs[1].rect.w, 2 * style.size, 0.01);
    EXPECT_NEAR(layout.runs[2].rect.w, style.size, 0.01); // unknown: square
    EXPECT_EQ(layout.PlainText(), "10[wide][other]");
}

TEST_F(TextLayoutTest, AutoSizeShrinksUntilItFits) {
    style.size = 100;
    style.wrap = TextWrap::NoWrap;
    const Vec2 box{300, 150};
    TextLayout fixed = Layout("$1,234,567.50", box);
    EXPECT_TRUE(fixed.overflows);
    // Setting a minimum size turns shrinking on. Without it, the layout above kept size 100 and
    // overflowed.
    style.minSize = 10;
    TextLayout fitted = Layout("$1,234,567.50", box);
    EXPECT_FALSE(fitted.overflows);
    EXPECT_LT(fitted.fontSize, 100);
    EXPECT_LE(fitted.contentSize.x, box.x);
    // The minimum is 10, so a result above 20 shows that the size did not simply drop to the
    // floor.
    EXPECT_GT(fitted.fontSize, 20); // it stops shrinking once it fits
    // A floor it cannot go below: still overflowing, but no smaller.
    style.minSize = 80;
    TextLayout floor = Layout("$1,234,567.50", box);
    EXPECT_EQ(floor.fontSize, 80);
    EXPECT_TRUE(floor.overflows);
}

TEST_F(TextLayoutTest, WordLongerThanTheBoxIsBrokenBetweenLetters) {
    // There is no space to wrap at, so the word itself has to be split. The last letter takes two
    // bytes in UTF-8, and a cut between them would give broken text.
    TextLayout layout = Layout("abcdefghijklmnopqrstuvwxyzé", {200, 1000});
    EXPECT_GT(layout.lineCount, 1);
    std::string joined;
    for (const PlacedRun& run : layout.runs) {
        // Half a unit of slack for rounding.
        EXPECT_LE(run.rect.w, 200.5f);
        joined += run.text;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyzé"); // nothing lost, no code point cut
}
