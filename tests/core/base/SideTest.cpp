/*
 * Pins down the arithmetic on the eight directions and Null: offsets, horizontal and vertical
 * parts, angles, rotation, mirroring, rounded sine and cosine, and names. Two tables feed
 * parameterized tests, one row per case, and plain tests cover properties that hold across a whole
 * list of sides. Null runs through most of the tests as the value that has no direction and has to
 * stay that way.
 */
#include "core/base/Utils.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace Tessal::GameCore;

namespace {

// The angle is in degrees, counter-clockwise from Right, 45 to a step. Null shares angle 0 with
// Right, so the angle alone does not tell the two apart; the offsets do.
struct SideRow {
    const char* name;
    Side side;
    int x, y;
    Side horizontal, vertical;
    float angle;
};

class SideTable : public ::testing::TestWithParam<SideRow> {};

TEST_P(SideTable, OffsetsComponentsAndAngle) {
    const SideRow& r = GetParam();
    EXPECT_EQ(Utils::X(r.side), r.x);
    EXPECT_EQ(Utils::Y(r.side), r.y);
    EXPECT_EQ(Utils::ToInt2(r.side), int2(r.x, r.y));
    EXPECT_EQ(Utils::Horizontal(r.side), r.horizontal);
    EXPECT_EQ(Utils::Vertical(r.side), r.vertical);
    EXPECT_FLOAT_EQ(Utils::ToAngle(r.side), r.angle);
}

INSTANTIATE_TEST_SUITE_P(
    AllSides, SideTable,
    ::testing::Values(SideRow{"Right", Side::Right, 1, 0, Side::Right, Side::Null, 0},
                      SideRow{"TopRight", Side::TopRight, 1, 1, Side::Right, Side::Top, 45},
                      SideRow{"Top", Side::Top, 0, 1, Side::Null, Side::Top, 90},
                      SideRow{"TopLeft", Side::TopLeft, -1, 1, Side::Left, Side::Top, 135},
                      SideRow{"Left", Side::Left, -1, 0, Side::Left, Side::Null, 180},
                      SideRow{"BottomLeft", Side::BottomLeft, -1, -1, Side::Left, Side::Bottom, 225},
                      SideRow{"Bottom", Side::Bottom, 0, -1, Side::Null, Side::Bottom, 270},
                      SideRow{"BottomRight", Side::BottomRight, 1, -1, Side::Right, Side::Bottom, 315},
                      SideRow{"Null", Side::Null, 0, 0, Side::Null, Side::Null, 0}),
    testing_support::ByName{});

struct RotateRow {
    const char* name;
    Side side;
    int steps;
    Side expected;
};

class SideRotation : public ::testing::TestWithParam<RotateRow> {};

TEST_P(SideRotation, WrapsRoundTheEightSides) {
    const RotateRow& r = GetParam();
    EXPECT_EQ(Utils::RotateSide(r.side, r.steps), r.expected);
}

// Counting Right as 0 and going counter-clockwise, Left is 4, and 4 + 12 = 16 wraps to 0, Right.
// Backwards, Top is 2, and 2 - 10 = -8 also wraps to 0. A bare % in C++ would turn Right - 1 into
// -1, not the 7 of BottomRight.
INSTANTIATE_TEST_SUITE_P(Steps, SideRotation,
                         ::testing::Values(RotateRow{"PastTheLastSide", Side::BottomRight, 1, Side::Right},
                                           RotateRow{"TwoSteps", Side::Right, 2, Side::Top},
                                           RotateRow{"OneTurn", Side::Top, 8, Side::Top},
                                           RotateRow{"MoreThanOneTurn", Side::Left, 12, Side::Right},
                                           // Backwards must not fall out of the enumeration.
                                           RotateRow{"BackBeforeTheFirstSide", Side::Right, -1,
                                                     Side::BottomRight},
                                           RotateRow{"BackMoreThanOneTurn", Side::Top, -10, Side::Right},
                                           RotateRow{"NullStaysNull", Side::Null, 3, Side::Null}),
                         testing_support::ByName{});

TEST(SideMirror, OppositeSides) {
    EXPECT_EQ(Utils::MirrorSide(Side::TopLeft), Side::BottomRight);
    EXPECT_EQ(Utils::MirrorSide(Side::Bottom), Side::Top);
    EXPECT_EQ(Utils::MirrorSide(Side::BottomLeft), Side::TopRight);
    EXPECT_EQ(Utils::MirrorSide(Side::Null), Side::Null);
    // Mirroring has to negate both offsets: TopLeft (-1, 1) gives BottomRight (1, -1).
    for (Side s : Utils::allSides)
        EXPECT_EQ(Utils::ToInt2(Utils::MirrorSide(s)), Utils::ToInt2(s) * -1);
}

TEST(SideLists, StraightAndSlanted) {
    for (Side s : Utils::straightSides)
        EXPECT_TRUE(Utils::IsStraight(s));
    for (Side s : Utils::slantedSides)
        EXPECT_FALSE(Utils::IsStraight(s));
    // Null is neither straight nor slanted, so a false IsStraight does not by itself mean a
    // diagonal.
    EXPECT_FALSE(Utils::IsStraight(Side::Null));
    EXPECT_FALSE(Utils::IsNotNull(Side::Null));
    // The list follows the enumeration from 0, so a side cast to int is its own index here.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<int>(Utils::allSides[static_cast<size_t>(i)]), i);
}

// The expected 0.7071 has four decimals. EXPECT_FLOAT_EQ allows four units in the last place, so
// an unrounded 0.70710678 would fail.
TEST(SideTrig, UsesTheRoundedSine) {
    EXPECT_FLOAT_EQ(Utils::Sin(Side::TopLeft), 0.7071f);
    EXPECT_FLOAT_EQ(Utils::Cos(Side::TopLeft), -0.7071f);
    EXPECT_FLOAT_EQ(Utils::Cos(Side::Bottom), 0.0f);
    EXPECT_FLOAT_EQ(Utils::Sin(Side::Bottom), -1.0f);
    EXPECT_FLOAT_EQ(Utils::Cos(Side::Left), -1.0f);
}

TEST(SideNames, ParseWhatToStringWrites) {
    for (Side s : Utils::allSides) {
        // Reset to Null for each side, so a parse that returns true without writing its result is
        // caught.
        Side back = Side::Null;
        ASSERT_TRUE(Utils::TryParse(Utils::ToString(s), back));
        EXPECT_EQ(back, s);
    }
    // Parsing is case-sensitive, and a failed parse has to leave the caller's value as it was.
    Side out = Side::Top;
    EXPECT_FALSE(Utils::TryParse("top", out));
    EXPECT_EQ(out, Side::Top);
}

} // namespace
