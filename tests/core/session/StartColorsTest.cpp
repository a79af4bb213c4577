// The start of a level is drawn again when the bake's passes leave a line: over literal boards, with
// few colours, with squares, and around colours the level fixes.

#include "core/session/StartColors.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tessal::GameCore {
inline void PrintTo(StartColors::Result r, std::ostream* os) {
    *os << (r == StartColors::Result::Clean     ? "Clean"
            : r == StartColors::Result::Redrawn ? "Redrawn"
                                                : "Unavoidable");
}
} // namespace Tessal::GameCore

namespace {

using namespace Tessal::GameCore;
using Result = StartColors::Result;

// Rows top first: 'o' a slot whose colour the bake chooses, '0'..'5' a colour the level fixes,
// '.' no slot.
StartColors Board(const std::vector<std::string>& rows, bool squares) {
    StartColors b;
    b.squares = squares;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t x = 0; x < rows[r].size(); ++x) {
            const char c = rows[r][x];
            if (c == '.') continue;
            const int2 at{static_cast<int>(x), static_cast<int>(rows.size() - 1 - r)};
            b.cells[at] = c == 'o' ? StartColors::Cell{ItemColor::Red, true}
                                   : StartColors::Cell{static_cast<ItemColor>(c - '0'), false};
        }
    return b;
}

std::vector<ItemColor> Colours(int n) {
    std::vector<ItemColor> out;
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<ItemColor>(i));
    return out;
}

// Lines of three (and, with squares, 2 x 2 squares) anywhere on the board.
int Matches(const StartColors& b, bool squares) {
    const auto at = [&](int2 p) {
        auto it = b.cells.find(p);
        return it == b.cells.end() ? ItemColor::Uncolored : it->second.color;
    };
    const auto same = [](std::initializer_list<ItemColor> cs) {
        for (ItemColor c : cs)
            if (c != *cs.begin() || !ItemColorUtils::IsPhysicalColor(c)) return false;
        return true;
    };
    int n = 0;
    for (const auto& [p, cell] : b.cells) {
        n += same({cell.color, at(p + int2{1, 0}), at(p + int2{2, 0})});
        n += same({cell.color, at(p + int2{0, 1}), at(p + int2{0, 2})});
        if (squares) n += same({cell.color, at(p + int2{1, 0}), at(p + int2{0, 1}), at(p + int2{1, 1})});
    }
    return n;
}

struct Case {
    const char* name;
    std::vector<std::string> rows;
    int colours;
    bool squares;
    Result result;
    // Whether the squares too are gone (when the colours are enough for it).
    bool noSquares;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class StartColorsCases : public ::testing::TestWithParam<Case> {};

TEST_P(StartColorsCases, LeaveNoLineWhereOneCanBeAvoided) {
    const Case& c = GetParam();
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        engine::Random random(seed);
        StartColors b = Board(c.rows, c.squares);
        // Every chosen slot starts red: a board of lines the clean-up has to redraw.
        EXPECT_EQ(b.MakeClean(Colours(c.colours), random), c.result) << "seed " << seed;
        if (c.result == Result::Unavoidable) continue;
        EXPECT_EQ(Matches(b, false), 0) << "seed " << seed;
        if (c.noSquares) {
            EXPECT_EQ(Matches(b, true), 0) << "seed " << seed;
        }
        const StartColors before = Board(c.rows, c.squares);
        for (const auto& [at, cell] : b.cells)
            if (!cell.chosen) {
                EXPECT_EQ(cell.color, before.cells.at(at).color) << "a fixed colour is kept";
            }
    }
}

const std::vector<std::string> kFull12(12, "oooooooooooo");

INSTANTIATE_TEST_SUITE_P(
    Boards, StartColorsCases,
    ::testing::Values(Case{"FourColoursWithSquares", kFull12, 4, true, Result::Redrawn, true},
                      Case{"ThreeColoursWithSquares", kFull12, 3, true, Result::Redrawn, false},
                      Case{"TwoColoursLinesOnly",
                           {"oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"},
                           2,
                           false,
                           Result::Redrawn,
                           false},
                      // The fixed colours around the red slot leave it one colour of four (green).
                      Case{"FixedColoursLeaveOne",
                           {"..3..", "..3..", "00o..", "..2..", "..2.."},
                           4,
                           false,
                           Result::Redrawn,
                           true},
                      // Two fixed pairs on each axis take all four colours away from the middle slot.
                      Case{"FixedColoursLeaveNone",
                           {"..2..", "..2..", "00o33", "..1..", "..1.."},
                           4,
                           false,
                           Result::Unavoidable,
                           false},
                      Case{"OneColour", {"ooo"}, 1, false, Result::Unavoidable, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A start without a match is left as the bake's passes drew it.
TEST(StartColors, ACleanStartIsLeftAlone) {
    StartColors b = Board({"oo", "oo"}, true);
    b.cells[int2(0, 0)].color = ItemColor::Green;
    b.cells[int2(1, 1)].color = ItemColor::Green;
    engine::Random random(3);
    EXPECT_EQ(b.MakeClean(Colours(4), random), Result::Clean);
    EXPECT_EQ(b.cells[int2(0, 0)].color, ItemColor::Green);
    EXPECT_EQ(b.cells[int2(1, 0)].color, ItemColor::Red);
    // The same four as one colour make a square: with squares on, it is drawn again.
    StartColors square = Board({"oo", "oo"}, true);
    EXPECT_EQ(square.MakeClean(Colours(4), random), Result::Redrawn);
    EXPECT_EQ(Matches(square, true), 0);
    StartColors plain = Board({"oo", "oo"}, false);
    EXPECT_EQ(plain.MakeClean(Colours(4), random), Result::Clean) << "a square is no match without squares";
}

} // namespace
