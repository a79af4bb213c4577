// The counters of the player's record stop at the end of the integers: a profile that reached
// them (or says it did) keeps them there instead of wrapping to a negative count.
#include "meta/ClockTestKit.h"
#include "meta/PlayerRecord.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using namespace clock_test;
using Tessal::GameCore::LevelResult;

// The largest 32-bit signed integer; adding one to it is undefined behaviour in C++, so a counter
// has to be compared with the limit before it grows.
constexpr int32_t kMax = 2147483647;

// Level 1 has every counter full, and level 2 has a full total as well, so that the sum over the
// levels also goes past the limit.
constexpr const char* kAtTheEnd =
    "<user id=\"\" device=\"device-1\" name=\"\"><life/><dailyspin/><rewardedspin/><inventory/><sessions>"
    "<session level=\"1\" score=\"2147483647\" total=\"2147483647\" successed=\"2147483647\" "
    "failed=\"2147483647\" escaped=\"2147483647\"/>"
    "<session level=\"2\" score=\"7\" total=\"2147483647\" successed=\"1\" failed=\"0\" escaped=\"0\"/>"
    "</sessions></user>";

struct CounterCase {
    const char* name;
    LevelResult result;
};

class SaturatedCounters : public ClockTest, public ::testing::WithParamInterface<CounterCase> {};

// Two full totals add up to 4294967294, which must be held at 2147483647 already while reading.
// Recording a result must then leave level 1 full in memory and in the stored text. The score of
// 50 is below the best score, so it changes nothing either.
TEST_P(SaturatedCounters, StayAtTheEndAndAreSavedSo) {
    engine.prefs().SetString(UserUtils::userSaveKey, kAtTheEnd);
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
    ASSERT_TRUE(CurrentUser::main());
    EXPECT_EQ(CurrentUser::main()->sessionCount, kMax) << "the sum of two full totals";

    RecordLevelResult(1, 50, GetParam().result);
    const User::LevelStatistic full{kMax, kMax, kMax, kMax, kMax};
    EXPECT_EQ(CurrentUser::main()->sessions.at(1), full);
    EXPECT_EQ(CurrentUser::main()->sessionCount, kMax);
    auto stored = UserUtils::Parse(engine.prefs().GetString(UserUtils::userSaveKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sessions.at(1), full);
}

// All three results are tried, since each ends a level in a different way and none may push a
// counter past its end.
INSTANTIATE_TEST_SUITE_P(Ends, SaturatedCounters,
                         ::testing::Values(CounterCase{"Won", LevelResult::Won},
                                           CounterCase{"Lost", LevelResult::Lost},
                                           CounterCase{"Left", LevelResult::Escaped}),
                         testing_support::ByName{});

} // namespace
