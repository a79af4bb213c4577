/*
 * Checks the easing curves, which turn progress from 0 to 1 into an eased value. A table gives
 * each curve's value at one half, and two parameterised tests run once per row: one for start,
 * middle and end, one for progress outside the range. Two plain tests then go over the enum by
 * number, checking the symmetry between related curves and the conversion to and from names.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Ease;
using engine::EaseAt;

namespace {

// The midpoint of each ease, worked out by hand from the curve's closed form.
struct EaseCase {
    Ease ease;
    float half;
};

// Needs no members: the base class hands each row to the tests through GetParam().
class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroPassesItsMidpointAndEndsAtOne) {
    const EaseCase c = GetParam();
    // Exact as well. The plain InExpo formula 2^(10t - 10) gives about 0.001 at 0, so the start
    // needs handling of its own.
    EXPECT_EQ(EaseAt(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseAt(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(EaseAt(c.ease, 1.0f), 1.0f); // exactly: tweens land on their end value
}

TEST_P(EaseTable, ClampsProgressOutsideZeroToOne) {
    const Ease e = GetParam().ease;
    EXPECT_EQ(EaseAt(e, -0.25f), 0.0f);
    EXPECT_EQ(EaseAt(e, 1.5f), 1.0f);
    // Comparisons with NaN are false, so a simple range check would let it through; it has to
    // count as the start.
    EXPECT_EQ(EaseAt(e, std::nanf("")), 0.0f);
}

// The last argument names each test after its curve, so those names must be unique and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(
    TweenEase, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 0.29289322f}, // 1 - cos(pi/4)
                      EaseCase{Ease::OutSine, 0.70710678f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, // 2^-5
                      EaseCase{Ease::OutExpo, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, // dips below 0 first
                      EaseCase{Ease::OutBack, 1.0876975f}, // overshoots past 1
                      EaseCase{Ease::InOutBack, 0.5f},
                      EaseCase{Ease::InElastic, -0.015625f}, // -2^-5 * sin(pi/6)
                      EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f},
                      EaseCase{Ease::InBounce, 0.234375f}, // 1 - OutBounce(0.5)
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
    [](const auto& info) { return std::string(engine::ToString(info.param.ease)); });

// Every family's Out is its In played backwards, and its InOut is symmetric about the midpoint.
TEST(TweenEase, OutMirrorsInAndInOutIsSymmetric) {
    // Relies on the enum's order: one value at 0, then seven groups of In, Out and InOut. Family 2
    // gives 7, 8 and 9.
    for (int family = 0; family < 7; ++family) {
        auto in = static_cast<Ease>(1 + family * 3);
        auto out = static_cast<Ease>(2 + family * 3);
        auto inOut = static_cast<Ease>(3 + family * 3);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            SCOPED_TRACE(std::string(engine::ToString(in)) + " at " + std::to_string(t));
            // For the quadratic at t = 0.25: Out is 0.4375, and In at 0.75 is 0.5625, which leaves
            // the same 0.4375.
            EXPECT_NEAR(EaseAt(out, t), 1 - EaseAt(in, 1 - t), 1e-5f);
            EXPECT_NEAR(EaseAt(inOut, t) + EaseAt(inOut, 1 - t), 1.0f, 1e-5f);
        }
    }
}

TEST(TweenEase, NamesRoundTripAndUnknownNamesAreRefused) {
    // Relies on the values running from 0 without gaps. A new curve is covered once kEaseCount
    // includes it.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(engine::ParseEase(engine::ToString(e)), e);
    }
    // Letter case is ignored, but the whole name has to match: one extra letter is refused.
    EXPECT_EQ(engine::ParseEase("inSINE"), Ease::InSine);
    EXPECT_EQ(engine::ParseEase("OutBackk"), std::nullopt);
    EXPECT_EQ(engine::ParseEase(""), std::nullopt);
}

} // namespace
