#include "cashout/RdmHelper.h"
#include "cashout/ServerTimeHelper.h"
#include "cashout/UIWhoWithdrew.h"
#include "cashout/WhoWithdrewHelper.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <regex>
#include <set>

using namespace Quorvin;

namespace {

TEST(WhoWithdrewHelperTest, Lists150DistinctMailAddresses) {
    const auto& list = WhoWithdrewHelper::listEmail();
    EXPECT_EQ(list.size(), 150u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    const std::regex mail(R"([a-z0-9._]+@[a-z0-9]+\.[a-z]+)");
    for (const std::string& entry : list)
        EXPECT_TRUE(std::regex_match(entry, mail)) << entry;
}

struct WithdrawMoment {
    const char* name;
    int64_t seconds;
    const char* text;
};
void PrintTo(const WithdrawMoment& row, std::ostream* os) {
    *os << row.name;
}

class WithdrawTimeFormat : public testing::TestWithParam<WithdrawMoment> {};

TEST_P(WithdrawTimeFormat, ReadsAsTwelveHourTimeAndShortDate) {
    EXPECT_EQ(WhoWithdrewHelper::formatWithdrawTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, WithdrawTimeFormat,
    testing::Values(WithdrawMoment{"FallbackBase", 1637436457, "7:27 PM Nov 20, 2021"},
                    WithdrawMoment{"Midnight", 0, "12:00 AM Jan 01, 1970"},
                    WithdrawMoment{"Noon", 43200, "12:00 PM Jan 01, 1970"},
                    WithdrawMoment{"MorningSingleDigitHour", 1700000000 - 15 * 3600, "7:13 AM Nov 14, 2023"},
                    WithdrawMoment{"LeapDay", 1709208000, "12:00 PM Feb 29, 2024"},
                    WithdrawMoment{"LastMinuteOfYear", 1704067199, "11:59 PM Dec 31, 2023"}),
    testing_support::ByName{});

// The "MMM dd, yyyy" part of a withdrawal time.
std::string DateOf(const std::string& text) {
    return text.substr(text.find(' ', text.find(' ') + 1) + 1);
}

TEST(WhoWithdrewHelperTest, MomentsFallOneToTenDaysBeforeTheBase) {
    ServerTimeHelper::reset();
    engine::Random random(9);
    std::set<std::string> dates;
    for (int i = 0; i < 2000; ++i)
        dates.insert(DateOf(WhoWithdrewHelper::getRandomWithdrawTime(random)));
    // Unknown server time: from the fixed 2021-11-20 19:27:37, so 10 to 19 November.
    std::set<std::string> expected;
    for (int day = 10; day <= 19; ++day)
        expected.insert("Nov " + std::to_string(day) + ", 2021");
    EXPECT_EQ(dates, expected);

    // A known server time is the base: 2023-11-14 22:13:20 gives 4 to 13 November 2023.
    ServerTimeHelper::setRunningClock([] { return int64_t{0}; });
    ServerTimeHelper::serverTimeAtAppOpen = 1700000000;
    dates.clear();
    for (int i = 0; i < 2000; ++i)
        dates.insert(DateOf(WhoWithdrewHelper::getRandomWithdrawTime(random)));
    EXPECT_EQ(dates.size(), 10u);
    EXPECT_EQ(dates.count("Nov 04, 2023"), 1u);
    EXPECT_EQ(dates.count("Nov 13, 2023"), 1u);
    EXPECT_EQ(dates.count("Nov 14, 2023"), 0u);
    ServerTimeHelper::reset();
}

TEST(WhoWithdrewHelperTest, EntryTextNamesDollarsWithCashOutAndCoinsWithout) {
    EXPECT_EQ(
        WhoWithdrewHelper::entryText("ann@mail.com", WhoWithdrewHelper::missionAmountRedeem(true),
                                     "7:27 PM Nov 20, 2021", true),
        "<size=38><color=#FF5858>ann@mail.com</color></size> withdrew <size=38><color=#93FF42>$1,000</color>"
        "</size> at <size=38><color=#FFEA72>7:27 PM Nov 20, 2021</color></size>");
    EXPECT_EQ(
        WhoWithdrewHelper::entryText("ann@mail.com", WhoWithdrewHelper::missionAmountRedeem(false),
                                     "7:27 PM Nov 20, 2021", false),
        "<size=38><color=#FF5858>ann@mail.com</color></size> redeemed <size=38><color=#93FF42>1,000,000 coins"
        "</color></size> at <size=38><color=#FFEA72>7:27 PM Nov 20, 2021</color></size>");
}

// Ticker entries on the engine: a text and its entry on one object each.
class Ticker : public testing_support::EngineTest {
protected:
    void TearDown() override { RdmHelper::isRdmEnabled = false; }

    UIWhoWithdrew& MakeEntry(const std::string& name) {
        engine::GameObject& object = engine.world().CreateObject(name);
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetFontSize(32);
        return object.AddComponent<UIWhoWithdrew>();
    }
};

TEST_F(Ticker, AnEntryCrossesTheLineAtTwoHundredUnitsASecondWithAFreshText) {
    RdmHelper::isRdmEnabled = true;
    UIWhoWithdrew& entry = MakeEntry("entry");
    int completed = 0;
    entry.showAtLocalPosX(324, [&] { ++completed; });
    const std::string text = entry.textContent->text();
    EXPECT_TRUE(
        std::regex_match(text, std::regex(R"(<size=38><color=#FF5858>[^<]+@[^<]+</color></size> withdrew )"
                                          R"(<size=38><color=#93FF42>\$1,000</color></size> at )"
                                          R"(<size=38><color=#FFEA72>\d{1,2}:\d\d [AP]M [A-Z][a-z]{2} )"
                                          R"(\d\d, \d{4}</color></size>)")))
        << text;
    const float width = entry.width();
    ASSERT_GT(width, 300) << "the entry's text is measured with the game's font";
    EXPECT_FLOAT_EQ(entry.localX(), 324);

    Frames(60);
    EXPECT_NEAR(entry.localX(), 324 - 200, 4) << "one second of linear movement";
    const float end = -324 - width;
    const int frames = static_cast<int>((324 - end) / 200 * 60);
    Frames(frames - 62);
    EXPECT_EQ(completed, 0);
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(entry.localX(), end);

    RdmHelper::isRdmEnabled = false;
    entry.showAtLocalPosX(0, [] {});
    EXPECT_NE(entry.textContent->text().find("<color=#93FF42>1,000,000 coins</color>"), std::string::npos)
        << entry.textContent->text();
}

TEST_F(Ticker, DisablingAnEntryCompletesItsMoveAtOnce) {
    UIWhoWithdrew& entry = MakeEntry("entry");
    int completed = 0;
    entry.showAtLocalPosX(324, [&] { ++completed; });
    Frames(10);
    entry.gameObject().SetActive(false);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(entry.localX(), -324 - entry.width());
    entry.gameObject().SetActive(true);
    entry.gameObject().SetActive(false);
    EXPECT_EQ(completed, 1) << "nothing left to complete";
}

TEST_F(Ticker, EntriesLineUpTwoHundredBehindTheLastStartedAndRejoinAtTheBack) {
    UIWhoWithdrew& a = MakeEntry("a");
    UIWhoWithdrew& b = MakeEntry("b");
    UIWhoWithdrew& c = MakeEntry("c");
    auto& ticker = engine.world().CreateObject("ticker").AddComponent<UIWhoWithdrewTicker>();
    ticker.entries = {a.Self<UIWhoWithdrew>(), b.Self<UIWhoWithdrew>(), c.Self<UIWhoWithdrew>()};
    ticker.showTicker();
    EXPECT_FLOAT_EQ(a.localX(), 324);
    EXPECT_FLOAT_EQ(b.localX(), 324 + a.width() + 200);
    EXPECT_FLOAT_EQ(c.localX(), b.localX() + b.width() + 200);

    Frames(30);
    // The first entry finishing (here by being disabled) starts it again behind the last one.
    a.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(a.localX(), c.localX() + c.width() + 200);
    const float aX = a.localX();
    b.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(b.localX(), aX + a.width() + 200) << "behind the entry started last, not the list's last";

    // Showing the popup again forgets the last entry and lines everything up from the start.
    a.gameObject().SetActive(true);
    b.gameObject().SetActive(true);
    ticker.showTicker();
    EXPECT_FLOAT_EQ(a.localX(), 324);
    EXPECT_FLOAT_EQ(b.localX(), 324 + a.width() + 200);
}

} // namespace
