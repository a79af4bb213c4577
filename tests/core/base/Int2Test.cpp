#include "core/base/int2.h"
#include "core/base/FormatError.h"
#include "core/base/Side.h"
#include "core/base/area.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <string>
#include <unordered_map>

using namespace Tessal::GameCore;

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    int x, y;
};

class Int2ParseAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Int2ParseAccepts, ReadsBothCoordinates) {
    const ParseCase& c = GetParam();
    int2 v = int2::Parse(c.text);
    EXPECT_EQ(v.x, c.x) << c.text;
    EXPECT_EQ(v.y, c.y) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, Int2ParseAccepts,
                         ::testing::Values(ParseCase{"NoSpace", "(3,-1)", 3, -1},
                                           ParseCase{"OneSpace", "(3, -1)", 3, -1},
                                           ParseCase{"Zeros", "(0, 0)", 0, 0},
                                           ParseCase{"TabAndSpace", "(-12,\t 7)", -12, 7},
                                           ParseCase{"SeveralSpaces", "(3,   5)", 3, 5},
                                           // The pattern is searched for, so it may sit inside text.
                                           ParseCase{"InsideText", "at (4, 2) here", 4, 2}),
                         testing_support::ByName{});

struct RejectCase {
    const char* name;
    std::string text;
};

class Int2ParseRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(Int2ParseRejects, FailsWithTheFormatMessage) {
    const std::string& text = GetParam().text;
    try {
        int2::Parse(text);
        FAIL() << "parsed " << text;
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Can't to parse \"" + text + "\" to int2 format. It must have next format: (int,int)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Int2ParseRejects,
    ::testing::Values(RejectCase{"NoBrackets", "3,-1"}, RejectCase{"Empty", ""},
                      RejectCase{"SpaceBeforeComma", "(3 ,1)"}, RejectCase{"SpaceAfterBracket", "( 3,1)"},
                      RejectCase{"Semicolon", "(3;1)"}, RejectCase{"Fraction", "(3.5, 1)"},
                      RejectCase{"PlusSign", "(+3, 1)"}, RejectCase{"SpaceInsideANumber", "(3, - 1)"},
                      RejectCase{"OneCoordinate", "(3)"},
                      // Beyond an int: unreadable, not wrapped around.
                      RejectCase{"BeyondAnInt", "(99999999999, 1)"}),
    testing_support::ByName{});

TEST(Int2, TextFormRoundTrips) {
    EXPECT_EQ(int2(3, -1).ToString(), "(3, -1)");
    EXPECT_EQ(int2::Parse(int2(-7, 12).ToString()), int2(-7, 12));
}

TEST(Int2, HashIsTheHashOfTheCommaText) {
    EXPECT_EQ(int2(3, -1).GetHashCode(), std::hash<std::string>{}("3,-1"));
    std::unordered_map<int2, int> m{{int2(1, 2), 5}};
    EXPECT_EQ(m.at(int2::Parse("(1, 2)")), 5);
    EXPECT_FALSE(m.contains(int2(2, 1)));
}

TEST(Int2, ArithmeticAndDistances) {
    EXPECT_EQ(int2(2, 3) + Side::TopLeft, int2(1, 4));
    EXPECT_EQ(int2(2, 3) - Side::TopLeft, int2(3, 2));
    EXPECT_EQ(int2(2, 3) + Side::Null, int2(2, 3));
    EXPECT_EQ(int2(2, -3) * 3, int2(6, -9));
    EXPECT_EQ(int2(1, 1).FourSideDistanceTo({4, -3}), 7);
    EXPECT_EQ(int2(1, 1).EightSideDistanceTo({4, -3}), 4);
    EXPECT_EQ(int2(2, 5).XtoY(), int2(5, 2));
    EXPECT_TRUE(int2(2, 2).IsItHit(0, 0, 2, 2));
    EXPECT_FALSE(int2(3, 2).IsItHit(0, 0, 2, 2));
    EXPECT_FALSE(int2(0, -1).IsItHit(0, 0, 2, 2));
}

TEST(Area, EdgesAndPointsOrder) {
    area a({0, 0}, {3, 2});
    EXPECT_EQ(a.right(), 2);
    EXPECT_EQ(a.up(), 1);
    std::vector<int2> expected{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    EXPECT_EQ(a.GetPoints(), expected);
}

TEST(Area, OffsetAreaPointsAndText) {
    area a({-1, 2}, {2, 2});
    std::vector<int2> expected{{-1, 2}, {-1, 3}, {0, 2}, {0, 3}};
    EXPECT_EQ(a.GetPoints(), expected);
    EXPECT_EQ(a.ToString(), "position:(-1, 2) size:(2, 2)");
    EXPECT_EQ(area::ToString(std::nullopt), "(Null)");
    EXPECT_TRUE(area({0, 0}, {0, 3}).GetPoints().empty());
}

TEST(Area, IncludeAndIntersect) {
    area a({0, 0}, {4, 4});
    EXPECT_TRUE(a.IsItInclude(int2(3, 3)));
    EXPECT_FALSE(a.IsItInclude(int2(4, 0)));
    EXPECT_FALSE(a.IsItInclude(int2(0, -1)));
    EXPECT_TRUE(a.IsItInclude(area({1, 1}, {3, 3})));
    EXPECT_FALSE(a.IsItInclude(area({1, 1}, {4, 3})));
    EXPECT_TRUE(a.IsItIntersect(area({3, 3}, {5, 5})));
    EXPECT_FALSE(a.IsItIntersect(area({4, 0}, {1, 1})));
    EXPECT_TRUE(area({3, 3}, {5, 5}).IsItIntersect(a));
}

} // namespace
