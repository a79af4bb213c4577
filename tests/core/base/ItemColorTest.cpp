#include "core/base/ItemColor.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tessal::GameCore;

namespace {

using C = ItemColor;

// "Red", or "NotAColour" for a value outside the enumeration (a case name must be a word).
std::string ColorName(C c) {
    const std::string_view name = ItemColorUtils::ToString(c);
    return name == "?" ? "NotAColour" : std::string(name);
}

struct MatchRow {
    C a, b;
    bool match;
};

class ColorMatch : public ::testing::TestWithParam<MatchRow> {};

TEST_P(ColorMatch, IsMatchWithBothWays) {
    const MatchRow& r = GetParam();
    EXPECT_EQ(ItemColorUtils::IsMatchWith(r.a, r.b), r.match);
    EXPECT_EQ(ItemColorUtils::IsMatchWith(r.b, r.a), r.match);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ColorMatch,
    ::testing::Values(MatchRow{C::Red, C::Red, true}, MatchRow{C::Red, C::Blue, false},
                      MatchRow{C::Red, C::Universal, true}, MatchRow{C::Universal, C::Universal, true},
                      MatchRow{C::Red, C::Unknown, false}, MatchRow{C::Unknown, C::Unknown, false},
                      MatchRow{C::Uncolored, C::Uncolored, false},
                      MatchRow{C::Universal, C::Uncolored, false}, MatchRow{C::Universal, C::Unknown, false},
                      MatchRow{C::Orange, C::Orange, true}),
    [](const auto& info) { return ColorName(info.param.a) + "With" + ColorName(info.param.b); });

struct ClassRow {
    C color;
    bool physical, colored, matchable, universal, unknown;
};

class ColorClasses : public ::testing::TestWithParam<ClassRow> {};

TEST_P(ColorClasses, Predicates) {
    const ClassRow& r = GetParam();
    EXPECT_EQ(ItemColorUtils::IsPhysicalColor(r.color), r.physical);
    EXPECT_EQ(ItemColorUtils::IsColored(r.color), r.colored);
    EXPECT_EQ(ItemColorUtils::IsMatchableColor(r.color), r.matchable);
    EXPECT_EQ(ItemColorUtils::IsUniversalColor(r.color), r.universal);
    EXPECT_EQ(ItemColorUtils::IsUnknown(r.color), r.unknown);
}

INSTANTIATE_TEST_SUITE_P(Values, ColorClasses,
                         ::testing::Values(ClassRow{C::Red, true, true, true, false, false},
                                           ClassRow{C::Orange, true, true, true, false, false},
                                           ClassRow{C::Unknown, false, true, false, false, true},
                                           ClassRow{C::Uncolored, false, false, false, false, false},
                                           ClassRow{C::Universal, false, false, true, true, false},
                                           // A stray negative value from a file is no real colour.
                                           ClassRow{static_cast<C>(-1), false, false, false, false, false}),
                         [](const auto& info) { return ColorName(info.param.color); });

TEST(ColorLists, OrderAndNames) {
    ASSERT_EQ(ItemColorUtils::physiscalColors.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<int>(ItemColorUtils::physiscalColors[i]), static_cast<int>(i));
    EXPECT_EQ(ItemColorUtils::allColors.back(), C::Universal);
    for (C c : ItemColorUtils::allColors) {
        EXPECT_EQ(ItemColorUtils::Parse(ItemColorUtils::ToString(c)), c);
        EXPECT_EQ(ItemColorUtils::FromInt(static_cast<int32_t>(c)), c);
    }
    EXPECT_FALSE(ItemColorUtils::Parse("red"));
    EXPECT_FALSE(ItemColorUtils::FromInt(6));
    EXPECT_FALSE(ItemColorUtils::FromInt(99));
}

} // namespace
