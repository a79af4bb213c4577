// The lucky wheel's pieces on their own: the prize views' looks and fly-out counts, the prize list
// read from data, and the lamp ring's light show.

#include "app/retention/SpinWheelAssistant.h"
#include "app/retention/SpinWheelDot.h"
#include "app/retention/SpinWhellItem.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace Quorvin;
using PrizeType = SpinWheelAssistant::Reward::Type;

// One prize count and the number of icons that should fly out for it.
struct FlyCountCase {
    const char* name;
    int32_t count;
    int flies;
};
void PrintTo(const FlyCountCase& c, std::ostream* os) {
    *os << c.name;
}
class PrizeFlyCount : public testing::TestWithParam<FlyCountCase> {};
TEST_P(PrizeFlyCount, FliesAsManyIconsAsTheCountCalls) {
    EXPECT_EQ(SpinWhellItem::FlyCount(GetParam().count), GetParam().flies);
}
// Small prizes fly one icon per item up to five, counts from 6 to 100 stay at five, and anything
// larger flies ten. The pairs 5 and 6, and 100 and 101, pin both edges.
INSTANTIATE_TEST_SUITE_P(
    Counts, PrizeFlyCount,
    testing::Values(FlyCountCase{"ThreeItemsFlyThree", 3, 3}, FlyCountCase{"FiveItemsFlyFive", 5, 5},
                    FlyCountCase{"SixItemsFlyFive", 6, 5}, FlyCountCase{"SevenItemsFlyFive", 7, 5},
                    FlyCountCase{"AHundredFlyFive", 100, 5}, FlyCountCase{"AHundredAndOneFlyTen", 101, 10},
                    FlyCountCase{"TwoHundredFiftyFlyTen", 250, 10}),
    testing_support::ByName{});

// Compares channel by channel with a tolerance of 0.01, as the expected colours are written to two
// decimals.
void ExpectColourNear(engine::Color got, engine::Color want) {
    EXPECT_NEAR(got.r, want.r, 0.01f);
    EXPECT_NEAR(got.g, want.g, 0.01f);
    EXPECT_NEAR(got.b, want.b, 0.01f);
    EXPECT_NEAR(got.a, want.a, 0.01f);
}

// In the first case saturation falls to 0.6 and hue 0.05 lies 0.3 of the way through its sixth of
// the circle, so green is 1 - 0.6 * (1 - 0.3) = 0.58 and blue is 1 - 0.6 = 0.4. Brightness would
// reach 1.4 and is held at 1.
TEST(PrizeColours, HueSaturationAndBrightnessMoveAndStayInRange) {
    // Pure red, hue 0: +0.05 hue (18 degrees), 0.4 less saturation, brightness already full.
    ExpectColourNear(ShiftHsv({1, 0, 0, 1}, 0.05f, -0.4f, 0.4f), {1, 0.58f, 0.4f, 1});
    // Hue wraps below 0 to the magenta side; the alpha stays.
    ExpectColourNear(ShiftHsv({1, 0, 0, 0.5f}, -0.05f, 0.2f, -0.3f), {0.7f, 0, 0.21f, 0.5f});
    // Grey made brighter past full goes to white.
    ExpectColourNear(ShiftHsv({0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.6f), {1, 1, 1, 1});
}

class PrizeView : public testing_support::EngineTest {};

TEST_F(PrizeView, TakesItsColourFromTheTypeAndItsPlaceAndTurnsToIt) {
    SpinWhellItem& view = engine.world().CreateObject("Item").AddComponent<SpinWhellItem>();
    // Regular prizes alternate between two colours by place, while rare and unique ones keep their
    // own colour wherever they sit.
    EXPECT_EQ(view.BackgroundFor(PrizeType::Regular, 0), view.evenColor);
    EXPECT_EQ(view.BackgroundFor(PrizeType::Regular, 7), view.oddColor);
    EXPECT_EQ(view.BackgroundFor(PrizeType::Rare, 2), view.rareColor);
    EXPECT_EQ(view.BackgroundFor(PrizeType::Unique, 3), view.uniqueColor);
    view.index = 4;
    view.SetInfo({4, ItemID::glove, PrizeType::Regular, 2, 1, "booster_glove"});
    // Place 4 of twelve sits at 4 * 30 = 120 degrees.
    EXPECT_FLOAT_EQ(view.transform().localRotation(), 120);
    ASSERT_TRUE(view.reward);
    EXPECT_EQ(view.reward->count, 2);
}

// Four of the six entries are broken, each in one way: an unknown item, an unknown type, a count
// of zero and a weight that is no number. Each is dropped alone, without losing the good ones, and
// the survivors close up in file order.
TEST(PrizeList, ReadsEveryGoodPrizeAndLeavesOutTheBrokenOnes) {
    const char* xml = R"(<SpinWheel>
        <Prize item="coin" type="Rare" count="250" weight="6" icon="coin"/>
        <Prize item="spin" count="1" weight="0.5" icon="icon_wheel"/>
        <Prize item="dragon" count="1" weight="1" icon="x"/>
        <Prize item="coin" type="Epic" count="1" weight="1" icon="x"/>
        <Prize item="coin" count="0" weight="1" icon="x"/>
        <Prize item="coin" count="3" weight="lots" icon="x"/>
      </SpinWheel>)";
    const auto prizes = SpinWheelAssistant::ReadRewards(xml, "test");
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0].item, ItemID::coin);
    EXPECT_EQ(prizes[0].type, PrizeType::Rare);
    EXPECT_EQ(prizes[0].count, 250);
    EXPECT_FLOAT_EQ(prizes[0].weight, 6);
    EXPECT_EQ(prizes[1].item, ItemID::spin);
    EXPECT_EQ(prizes[1].type, PrizeType::Regular) << "no type is a regular prize";
    EXPECT_FLOAT_EQ(prizes[1].weight, 0.5f);
    // A wrong root element and text that does not parse both give an empty list instead of an
    // error.
    EXPECT_TRUE(SpinWheelAssistant::ReadRewards("<Wheel/>", "test").empty());
    EXPECT_TRUE(SpinWheelAssistant::ReadRewards("not xml", "test").empty());
}

TEST(PrizeList, TheShippedWheelHasTwelvePrizesThatCanAllWin) {
    std::ifstream in(std::string(TESSAL_RESOURCE_DIR) + "/" + SpinWheelAssistant::kPrizesFile);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto prizes = SpinWheelAssistant::ReadRewards(xml, SpinWheelAssistant::kPrizesFile);
    // The reader drops broken entries silently, so this count also catches a typing mistake in the
    // shipped data.
    ASSERT_EQ(prizes.size(), static_cast<size_t>(SpinWheelAssistant::itemCount));
    // A prize of weight 0 would show on the wheel but could never be picked.
    for (const auto& p : prizes)
        EXPECT_GT(p.weight, 0) << ToString(p.item);
}

// Which of 8 lamps are lit at a moment of each show.
struct LampCase {
    const char* name;
    SpinWheelDot::Show show;
    double t;
    // Only the sweep cases past the start set this. The other shows leave it at 0 even at 1.2
    // seconds, so their lamps have to follow from t alone.
    double secondFraction;
    std::string lit; // '*' lit, '.' dark, lamp 0 first
};
void PrintTo(const LampCase& c, std::ostream* os) {
    *os << c.name;
}
class LampShow : public testing::TestWithParam<LampCase> {};
TEST_P(LampShow, LightsTheRightLamps) {
    const LampCase& c = GetParam();
    std::string got;
    // Builds the ring as text, so a failure prints the whole pattern at once. Lamp j of 8 stands
    // at j * 45 degrees from the top.
    for (int j = 0; j < 8; ++j)
        got += SpinWheelDot::Lit(c.show, c.t, j, 8, c.secondFraction) ? '*' : '.';
    EXPECT_EQ(got, c.lit);
}
using Show = SpinWheelDot::Show;
// The arc turns once a second: at 0.06 its centre is at 21.6 degrees, within 40 of lamps 0 and 1
// but 66.6 from lamp 7. At 0.25 it is at 90 degrees, on lamp 2, and the chase adds its mirror
// image on lamp 6. The sweep lights lamps whose j / 8 does not exceed the fraction, so 0.5 gives
// lamps 0 to 4, five in all.
INSTANTIATE_TEST_SUITE_P(
    Shows, LampShow,
    testing::Values(LampCase{"BlinkLitInTheFirstHalfSecond", Show::Blink, 1.2, 0, "********"},
                    LampCase{"BlinkDarkInTheSecondHalf", Show::Blink, 1.7, 0, "........"},
                    LampCase{"ArcAtTheTop", Show::Arc, 0, 0, "*......."},
                    LampCase{"ArcReachesFortyDegreesEachSide", Show::Arc, 0.06, 0, "**......"},
                    LampCase{"ArcAQuarterTurnOn", Show::Arc, 0.25, 0, "..*....."},
                    LampCase{"AlternateEvenFirst", Show::Alternate, 0.5, 0, "*.*.*.*."},
                    LampCase{"AlternateSwapsEachSecond", Show::Alternate, 1.5, 0, ".*.*.*.*"},
                    LampCase{"ChaseTwoLightsMeetAtTheTop", Show::Chase, 0, 0, "*......."},
                    LampCase{"ChaseTwoLightsRunApart", Show::Chase, 0.25, 0, "..*...*."},
                    LampCase{"SweepStartsWithOneLamp", Show::Sweep, 0, 0, "*......."},
                    LampCase{"SweepHalfWay", Show::Sweep, 0.5, 0.5, "*****..."},
                    LampCase{"SweepAlmostFull", Show::Sweep, 0.99, 0.99, "********"}),
    testing_support::ByName{});

} // namespace
