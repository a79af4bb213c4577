/*
 * Checks the lucky wheel in two layers: the pure choice of a prize from weights and a drawn
 * number, and the whole spin on a live object. A spin takes one spin item, pays the prize and
 * saves the profile first; only then does the wheel turn to the slot already chosen. The tests
 * therefore compare the live inventory with the saved one, and cut spins short by hiding or
 * destroying the wheel to show that the prize is neither lost nor paid twice.
 */
#include "app/retention/SpinWheel.h"
#include "app/retention/SpinWheelAssistant.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/ClockTestKit.h"
#include "support/ParamName.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace clock_test;
using Reward = SpinWheelAssistant::Reward;

// Even places pay coins and odd places gloves, and place i pays 10 + i, so the amount received
// tells which prize was won. Prize 2, for example, pays 12 coins.
std::vector<Reward> WheelPrizes(std::vector<float> weights) {
    std::vector<Reward> out;
    for (size_t i = 0; i < weights.size(); ++i)
        out.push_back({0, i % 2 ? ItemID::glove : ItemID::coin, Reward::Type::Regular,
                       static_cast<int32_t>(10 + i), weights[i], ""});
    return out;
}

// Pads the list with zero weights up to the wheel's twelve places, so only the weights a test
// names can win.
std::vector<float> TwelvePrizes(std::initializer_list<float> first) {
    std::vector<float> w(first);
    w.resize(12, 0.0f);
    return w;
}

struct PickCase {
    const char* name;
    std::vector<float> weights;
    // A point on the running sum of the weights, from 0 to their total, not a fraction from 0 to
    // 1.
    double r;
    std::optional<size_t> expected;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelPick : public testing::TestWithParam<PickCase> {};

TEST_P(WheelPick, LandsOnTheRightPrize) {
    const PickCase& c = GetParam();
    const auto prizes = WheelPrizes(c.weights);
    EXPECT_EQ(SpinWheelAssistant::Pick(prizes, c.r), c.expected);
}

// Adding a NaN makes a whole sum NaN, so such a weight has to be left out of the total and not
// merely lose.
const float kWheelNaN = std::nanf("");

// With weights 1, 0, 3 the total is 4: draws from 0 to 1 inclusive go to prize 0, and those above
// 1 up to 4 go to prize 2. Prize 1 has no width, so not even the boundary at 1 may land on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelPick,
    testing::Values(PickCase{"ZeroGoesToTheFirstPrizeThatCanWin", TwelvePrizes({0, 2, 1}), 0.0, 1},
                    PickCase{"ABoundaryGoesToTheEarlierPrize", TwelvePrizes({1, 0, 3}), 1.0, 0},
                    PickCase{"JustPastABoundaryGoesOn", TwelvePrizes({1, 0, 3}), 1.0001, 2},
                    PickCase{"TheWholeSumIsTheLastPositivePrize", TwelvePrizes({1, 0, 3}), 4.0, 2},
                    PickCase{"RoundingPastTheSumFallsToTheLastPositivePrize",
                             TwelvePrizes({0.1f, 0.2f, 0.3f}), 0.6000001, 2},
                    PickCase{"NegativeAndNotANumberWeightsNeverWin", TwelvePrizes({-5, kWheelNaN, 2}), 0.0,
                             2},
                    PickCase{"InfiniteWeightCountsNothing", TwelvePrizes({INFINITY, 1}), 0.5, 1},
                    PickCase{"NoPositiveWeightPicksNothing", TwelvePrizes({0, -1}), 0.0, std::nullopt},
                    PickCase{"NoPrizesPicksNothing", {}, 0.0, std::nullopt}),
    testing_support::ByName{});

class Wheel : public ClockTest {
protected:
    SpinWheelAssistant* assistant = nullptr;
    SpinWheel* wheel = nullptr;
    engine::GameObject* wheelObject = nullptr;

    void SetUp() override {
        ClockTest::SetUp();
        auto& root = engine.world().CreateObject("SpinWheel");
        assistant = &root.AddComponent<SpinWheelAssistant>();
        assistant->SetRewards(WheelPrizes(TwelvePrizes({1, 0, 3})));
        auto& disc = engine.world().CreateObject("Wheel");
        auto& button = engine.world().CreateObject("SpinButton");
        auto& rewarded = engine.world().CreateObject("RewardedSpinButton");
        wheelObject = &root;
        wheel = &root.AddComponent<SpinWheel>();
        wheel->wheel = disc.Self();
        wheel->spinButton = button.Self();
        wheel->rewardedSpinButton = rewarded.Self();
        // Two spins allow a second attempt after a first. Coins and gloves start at 0, so a later
        // count is exactly what the wheel paid.
        CurrentUser& user = UserWith(5, 5);
        user.inventory[ItemID::spin] = 2;
        user.inventory[ItemID::coin] = 0;
        user.inventory[ItemID::glove] = 0;
    }
    int Count(ItemID item) { return CurrentUser::main()->Get(item); }
    // Reads the profile back from the stored preferences, which is what a restarted game would
    // find, whereas Count looks at the one in memory.
    int StoredCount(ItemID item) {
        return UserUtils::Parse(engine.prefs().GetString(UserUtils::userSaveKey))->Get(item);
    }
    // Frames until the wheel stops, at most a minute of them.
    int SpinToTheEnd() {
        int frames = 0;
        // The cap keeps a wheel that never stops from hanging the test; a result of 3600 means it
        // was reached.
        while (wheel->spinnig && frames < 3600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Wheel, WeightsOneZeroThreeGiveAQuarterAndThreeQuartersAndNothingElse) {
    CurrentUser::main()->inventory[ItemID::coin] = 0;
    std::map<int, int> wins;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i)
        ++wins[assistant->EmitReward().value().index];
    // Checked before the map is indexed below, since operator[] would itself add a missing key and
    // hide an absent prize.
    EXPECT_EQ(wins.size(), 2u) << "only prizes 0 and 2 can win";
    // Over 8000 draws the share's standard deviation is about 0.005, so a tolerance of 0.02 leaves
    // roughly four of them before chance fails the test.
    EXPECT_NEAR(wins[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(wins[2] / double(draws), 0.75, 0.02);
    EXPECT_EQ(Count(ItemID::coin), wins[0] * 10 + wins[2] * 12) << "every prize paid into the inventory";
}

TEST_F(Wheel, ASpinPaysThePrizeBeforeTheWheelMovesAndLandsOnIt) {
    wheel->Spin();
    Frames(15); // the press takes a few frames
    ASSERT_TRUE(wheel->spinnig);
    ASSERT_TRUE(wheel->prizeIndex);
    const int index = *wheel->prizeIndex;
    const ItemID item = index % 2 ? ItemID::glove : ItemID::coin;
    EXPECT_EQ(Count(ItemID::spin), 1);
    EXPECT_EQ(Count(item), 10 + index);
    EXPECT_EQ(StoredCount(item), 10 + index) << "saved before the wheel stops";
    EXPECT_EQ(StoredCount(ItemID::spin), 1);

    wheel->Spin(); // pressed again while it turns
    const int frames = SpinToTheEnd();
    EXPECT_GT(frames, 120) << "two seconds at full speed at least";
    EXPECT_LT(frames, 3600);
    EXPECT_TRUE(wheel->landed);
    EXPECT_EQ(Count(ItemID::spin), 1) << "the press during the spin took nothing";
    // Prize i rests within half a slot of where prize 0 stands at 0 degrees.
    const float offBy = std::fmod(wheel->Angle() + 30.0f * index + 360.0f, 360.0f);
    // A slot is 360 / 12 = 30 degrees wide. For prize 2 resting at 290 degrees the sum is 290 + 60
    // + 360 = 710, which leaves 350: ten degrees short of the mark, hence the second half of the
    // test.
    EXPECT_TRUE(offBy <= 15.0f || offBy >= 345.0f) << wheel->Angle();
}

TEST_F(Wheel, NoSpinHeldTakesNothingAndFreesTheButton) {
    CurrentUser::main()->inventory[ItemID::spin] = 0;
    wheel->Spin();
    Frames(30);
    EXPECT_FALSE(wheel->spinnig);
    EXPECT_FALSE(wheel->prizeIndex);
    EXPECT_EQ(Count(ItemID::coin), 0);
}

TEST_F(Wheel, ATableWithNoPositiveWeightRefusesTheSpinBeforeTakingIt) {
    assistant->SetRewards(WheelPrizes(TwelvePrizes({0, 0})));
    wheel->Spin();
    Frames(30);
    EXPECT_FALSE(wheel->spinnig);
    // Both spins are still there, so the table is judged before the price is taken.
    EXPECT_EQ(Count(ItemID::spin), 2);
}

TEST_F(Wheel, ASpinCutShortByHidingTheWheelLandsOnceAndLeavesItFree) {
    wheel->Spin();
    Frames(60);
    ASSERT_TRUE(wheel->spinnig);
    const int index = *wheel->prizeIndex;
    const ItemID item = index % 2 ? ItemID::glove : ItemID::coin;
    wheelObject->SetActive(false);
    // No frame runs between hiding and this check, so the spin must be finished off within the
    // deactivation itself.
    EXPECT_FALSE(wheel->spinnig);
    EXPECT_TRUE(wheel->landed);
    Frames(300);
    wheelObject->SetActive(true);
    EXPECT_EQ(Count(item), 10 + index) << "paid once";
    EXPECT_EQ(Count(ItemID::spin), 1);
    wheel->Spin();
    Frames(15);
    EXPECT_TRUE(wheel->spinnig) << "the wheel takes the next spin";
    EXPECT_EQ(Count(ItemID::spin), 0);
}

TEST_F(Wheel, AQuitDuringTheSpinKeepsThePrizeInTheSavedProfile) {
    wheel->Spin();
    Frames(60);
    ASSERT_TRUE(wheel->spinnig);
    // Read before the wheel is destroyed, because the component must not be touched afterwards.
    const int index = *wheel->prizeIndex;
    engine.world().Destroy(*wheelObject);
    Frames(1);
    EXPECT_EQ(StoredCount(index % 2 ? ItemID::glove : ItemID::coin), 10 + index);
    EXPECT_EQ(StoredCount(ItemID::spin), 1);
}

TEST_F(Wheel, TheRewardedButtonIsHiddenWithNoAdvertProvider) {
    KnownClock();
    wheel->RefreshRewardedButton();
    EXPECT_FALSE(wheel->rewardedSpinButton->activeSelf());
}

} // namespace
