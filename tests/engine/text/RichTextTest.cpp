/*
 * Checks how marked-up text is split into a flat list of spans, each with its kind, text, size and
 * optional colour. ParseRichText gets the input and a base size of 40, and the whole list is
 * compared with the expected one, so a wrongly split or merged span fails too. Valid tags vanish
 * into the spans' attributes, while malformed ones remain as ordinary text. ParseColor is also
 * tested by itself.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr RichSpanKind T = RichSpanKind::Text;
constexpr RichSpanKind S = RichSpanKind::Sprite;
constexpr RichSpanKind B = RichSpanKind::LineBreak;
constexpr Color kRedish{0xA6 / 255.0f, 0x3B / 255.0f, 0x4D / 255.0f, 1};
constexpr Color kYellow{1, 1, 0, 1};

// Makes failure messages readable. Size is shown in tenths, so 40 prints as 400; of a colour only
// red and alpha appear, and "-" means none was set.
std::string Describe(const std::vector<RichSpan>& spans) {
    std::string out;
    for (auto& s : spans) {
        out += s.kind == T ? "T" : s.kind == S ? "S" : "B";
        out += "[" + s.text + "|" + std::to_string(int(s.size * 10)) + "|" +
               (s.color ? std::to_string(int(s.color->r * 255)) + "," + std::to_string(int(s.color->a * 255))
                        : "-") +
               "] ";
    }
    return out;
}

struct Case {
    const char* input;
    std::vector<RichSpan> expected;
};

} // namespace

// Percentages and signed sizes are worked out here against the base of 40: 60% gives 24, +10 gives
// 50 and -10 gives 30. A tag left open applies to the end of the input. Sprites and line breaks
// carry the size in force where they stand, and "\r\n" makes one break, not two. An empty colour
// means no tag chose one, leaving it to the caller.
TEST(RichTextTest, TagsBecomeSpans) {
    const Case cases[] = {
        {"plain words", {{T, "plain words", 40, {}}}},
        {"a<size=38>b</size>c", {{T, "a", 40, {}}, {T, "b", 38, {}}, {T, "c", 40, {}}}},
        {"<size=60%>x</size>", {{T, "x", 24, {}}}},
        {"<size=+10>x</size><size=-10>y", {{T, "x", 50, {}}, {T, "y", 30, {}}}},
        {"<color=#A63B4D>cash</color> left", {{T, "cash", 40, kRedish}, {T, " left", 40, {}}}},
        {"<COLOR=Yellow>x</Color>", {{T, "x", 40, kYellow}}},
        {"<color=#FF000080>x", {{T, "x", 40, Color{1, 0, 0, 128 / 255.0f}}}},
        // Nesting: the inner tag wins, closing it restores the outer one.
        {"<size=50><color=#ffff00>a<size=20>b</size>c</color>d</size>",
         {{T, "a", 50, kYellow}, {T, "b", 20, kYellow}, {T, "c", 50, kYellow}, {T, "d", 50, {}}}},
        {"10<sprite name=\"coin\">", {{T, "10", 40, {}}, {S, "coin", 40, {}}}},
        {"<size=20><sprite name=gem></size>", {{S, "gem", 20, {}}}},
        {"one\ntwo<br>three",
         {{T, "one", 40, {}}, {B, "", 40, {}}, {T, "two", 40, {}}, {B, "", 40, {}}, {T, "three", 40, {}}}},
        {"a\r\nb", {{T, "a", 40, {}}, {B, "", 40, {}}, {T, "b", 40, {}}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.input, 40), c.expected)
            << c.input << "\n got: " << Describe(ParseRichText(c.input, 40));
}

// A refused tag joins the text around it, so "<size=abc>x" is one span, not two. A stray "<" must
// not hide a real tag after it: in "<<size=30>x" the first "<" is text and the second opens the
// tag.
TEST(RichTextTest, BadTagsStayAsText) {
    const Case cases[] = {
        {"<b>bold</b>", {{T, "<b>bold</b>", 40, {}}}},
        {"<size=abc>x", {{T, "<size=abc>x", 40, {}}}},
        {"<size=0>x", {{T, "<size=0>x", 40, {}}}},
        {"<color=#12345>x", {{T, "<color=#12345>x", 40, {}}}},
        {"<color=#GGGGGG>x", {{T, "<color=#GGGGGG>x", 40, {}}}},
        {"x</size>", {{T, "x</size>", 40, {}}}}, // closes nothing
        {"x</color>y", {{T, "x</color>y", 40, {}}}},
        {"<sprite>", {{T, "<sprite>", 40, {}}}},
        {"<sprite name=\"\">", {{T, "<sprite name=\"\">", 40, {}}}},
        {"<size=30", {{T, "<size=30", 40, {}}}}, // never closed
        {"1 < 2 <size=30>big</size>", {{T, "1 < 2 ", 40, {}}, {T, "big", 30, {}}}},
        {"<<size=30>x", {{T, "<", 40, {}}, {T, "x", 30, {}}}},
        {"<>", {{T, "<>", 40, {}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.input, 40), c.expected)
            << c.input << "\n got: " << Describe(ParseRichText(c.input, 40));
}

TEST(RichTextTest, ColoursParse) {
    // In the short form each digit counts twice, so f means ff, or 255. Without alpha digits the
    // colour is opaque.
    EXPECT_EQ(ParseColor("#fff"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ParseColor("#00FF00"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(ParseColor(" black "), (Color{0, 0, 0, 1}));
    EXPECT_FALSE(ParseColor("#"));
    // Seven digits fit none of the accepted lengths.
    EXPECT_FALSE(ParseColor("#1234567"));
    EXPECT_FALSE(ParseColor("chartreuse"));
}
