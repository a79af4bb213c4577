// The order states over a scripted clock and the real stores of a temporary folder: every
// transition, window edge and expiry of the item orders and of the 24-hour cash-out, the login
// days, the redeem window's clocks and the keys the facts live under.

#include "cashout/CashOutRules.h"
#include "cashout/CashOutHelper.h"
#include "cashout/ServerTimeHelper.h"
#include "engine/prefs/PrefStores.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace Quorvin;
using std::chrono::hours;
using std::chrono::seconds;
using TimePoint = CashOutClock::TimePoint;

namespace {

// 2026-06-15T12:00:00Z: midday, far from a year's end.
constexpr TimePoint kRulesNoon{seconds(1'781'524'800)};
// The windows of the rules measure elapsed seconds, so a day is a fixed length here. The login
// phase goes by the local calendar day instead.
constexpr seconds kDay{86400};

// A fact as a test stores or expects it, under the key of PayPal item 0 (or the PayPal 24-hour
// key): a number, a date that many seconds before now, or raw text.
struct Fact {
    // The pattern is the key without its currency and index. The fixture completes it, except for
    // introduce_24h_am, which is used as it stands.
    std::string pattern;
    enum class Kind { Int, Ago, Text, Missing } kind;
    // The kind decides what the number means: the stored integer for Int, or an age in seconds for
    // Ago. Text and Missing ignore it.
    int64_t value = 0;
    std::string text;
};
Fact Int(std::string p, int64_t v) {
    return {std::move(p), Fact::Kind::Int, v, {}};
}
// The age is resolved against the scripted time when the fact is stored or checked. If a test
// moves the time in between, the same Ago stands for two different dates.
Fact Ago(std::string p, seconds s) {
    return {std::move(p), Fact::Kind::Ago, s.count(), {}};
}
Fact Text(std::string p, std::string t) {
    return {std::move(p), Fact::Kind::Text, 0, std::move(t)};
}
// When storing, this fact writes nothing. When checking, it demands that the key is absent, which
// a default value read back could not prove.
Fact Missing(std::string p) {
    return {std::move(p), Fact::Kind::Missing, 0, {}};
}

// glibc keeps the zone it read: it reads the variable again once the test has put it back.
struct RulesZoneReset {
    ~RulesZoneReset() { tzset(); }
};

// The tests drive the rules with a clock they set themselves and with real stores, so an exact
// second at the edge of a window can be tested without waiting. The clock and the server time are
// global state, which makes SetUp and TearDown necessary around each test.
class CashOutRulesTest : public testing::Test {
protected:
    void SetUp() override {
        // The zone member has already set TZ when SetUp runs, but the C library uses the new value
        // only after this call.
        tzset();
        // The clock reads the member at each call, so a test moves the time for the rules just by
        // changing now.
        CashOutClock::set([this] { return now; });
    }
    // The clock's function points to this fixture, and a test may have given the server time a
    // clock that reads one of its locals. Both are dropped here so that no later test calls into
    // objects that are gone.
    void TearDown() override {
        CashOutClock::set(nullptr);
        ServerTimeHelper::reset();
    }

    // The facts are fixed to PayPal, and the item facts to index 0. Tests for another currency or
    // index build their keys themselves.
    std::string Key(const std::string& pattern, bool item) const {
        return item ? CashOutHelper::itemKey(pattern, Currency::PayPal, 0)
                    : CashOutHelper::key24h(pattern, Currency::PayPal);
    }
    // The facts are written straight into the stores, past the setters, so a case can hold states
    // that the setters would not produce, such as a status outside the known range or a date that
    // does not parse. The flag for the introduction lives in the plain store and the other facts
    // in the secure one.
    void Store(const std::vector<Fact>& facts, bool item) {
        for (const Fact& f : facts) {
            engine::PrefStore& store = f.pattern == "introduce_24h_am" ? plain : secure;
            const std::string key = f.pattern == "introduce_24h_am" ? f.pattern : Key(f.pattern, item);
            switch (f.kind) {
            case Fact::Kind::Int:
                store.SetInt(key, int(f.value));
                break;
            case Fact::Kind::Ago:
                store.SetString(key, CashOutClock::formatUtc(now - seconds(f.value)));
                break;
            case Fact::Kind::Text:
                store.SetString(key, f.text);
                break;
            case Fact::Kind::Missing:
                break;
            }
        }
    }
    // The facts are read with the same choice of store and key as in Store, so one list format
    // serves both sides of a case.
    void Expect(const std::vector<Fact>& facts, bool item) {
        for (const Fact& f : facts) {
            const engine::PrefStore& store = f.pattern == "introduce_24h_am" ? plain : secure;
            const std::string key = f.pattern == "introduce_24h_am" ? f.pattern : Key(f.pattern, item);
            switch (f.kind) {
            case Fact::Kind::Int:
                // The default of -99 is a value no case expects, so a missing key fails the check
                // and cannot pass for a stored 0 or -1.
                EXPECT_EQ(store.GetInt(key, -99), f.value) << key;
                break;
            case Fact::Kind::Ago:
                // The dates are compared as text, to the second. That works because the scripted
                // time stands still while a rule runs.
                EXPECT_EQ(store.GetString(key), CashOutClock::formatUtc(now - seconds(f.value))) << key;
                break;
            case Fact::Kind::Text:
                EXPECT_EQ(store.GetString(key), f.text) << key;
                break;
            case Fact::Kind::Missing:
                EXPECT_FALSE(store.HasKey(key)) << key;
                break;
            }
        }
    }

    // Members are destroyed in reverse order. This one is declared before the zone, so its
    // destructor runs after TZ has been put back and reads the restored value. Swapped, the two
    // would leave the test's zone in the C library.
    RulesZoneReset zoneReset;
    testing_support::ScopedEnv zone{"TZ", "UTC"};
    testing_support::TempDir dir{"cash-out-rules"};
    // The stores need the folder's path, and the two references below need the stores, so these
    // members must keep their order. On the way out the stores are destroyed before the folder.
    engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
    engine::PrefStore& secure = *stores.secure;
    engine::PrefStore& plain = *stores.plain;
    TimePoint now = kRulesNoon;
    testing_support::LogCapture log;
};

// Without a number the item carries no condition at all, and the rules then use their own count of
// 100 videos.
RdmNS::RdmItem RulesItem(std::optional<int> videos) {
    RdmNS::RdmItem item;
    item.currency = "PayPal";
    item.name = "paypal_5";
    item.value = 5;
    if (videos) item.conditions.push_back({"show_ad_number", *videos, ">="});
    return item;
}

// The facts before and after are given by key pattern, while the counter is the running total of
// videos watched. The rules work with the difference between that total and the baseline stored
// when a state began. An empty logged text means that the log is not checked.
struct ItemCase {
    std::string name;
    std::vector<Fact> before;
    int counter;
    std::optional<int> itemVideos; // the item's "show_ad_number" condition
    RdmItemStatus after;
    std::vector<Fact> expected;
    std::string logged;
};
// A failing case is shown by its name and not as a dump of the struct.
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture takes no parameter, so the plain tests can use it directly. The interface adds
// GetParam for the cases.
class ItemOrderRules : public CashOutRulesTest, public testing::WithParamInterface<ItemCase> {};

// This is the first day of the login phase with a baseline of 0 videos. The date of the last login
// is left out, because each case that uses the list adds its own.
const std::vector<Fact> kLoginDay1{Int("rdm_item_status", 3), Int("day_loggedin_status_login", 1),
                                   Int("rdm_num_ads_on_status_login", 0)};
// The first list is taken by value, so the shared login facts stay unchanged from case to case.
std::vector<Fact> With(std::vector<Fact> facts, std::vector<Fact> more) {
    facts.insert(facts.end(), more.begin(), more.end());
    return facts;
}

} // namespace

// The returned state and the stored one are checked separately, because the row shows the first
// and the next evaluation starts from the second.
TEST_P(ItemOrderRules, EvaluatingTheRowMovesTheOrderAsItsStateSays) {
    const ItemCase& c = GetParam();
    Store(c.before, true);
    EXPECT_EQ(CashOutRules::evaluateItem(secure, Currency::PayPal, 0, RulesItem(c.itemVideos), c.counter),
              c.after);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0), c.after) << "stored";
    Expect(c.expected, true);
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// The delivery, pre-order and congratulation windows still hold at exactly their length. A
// delivery wants 100 videos, or the item's own number: 139 - 40 = 99 waits, 140 - 40 = 100 moves
// on, and 10 - 7 = 3 is enough for an item that asks for 3. The login phase ends on day 5 with 10
// videos, so a total of 30 over a baseline of 20 is done and 29 is not. Below 10 videos, a new day
// does not count but still moves the baseline.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemOrderRules,
    testing::Values(
        ItemCase{"RedeemStays", {}, 500, {}, RdmItemStatus::Redeem, {}, ""},
        ItemCase{"DeliveryOneSecondPastADayGoesBack",
                 {Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", kDay + seconds(1)),
                  Int("rdm_num_ads_on_delivery", 0)},
                 500,
                 {},
                 RdmItemStatus::Redeem,
                 {},
                 ""},
        ItemCase{"DeliveryExactlyADayOldStays",
                 {Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", kDay),
                  Int("rdm_num_ads_on_delivery", 40)},
                 139,
                 {},
                 RdmItemStatus::Delivery,
                 {Missing("rdm_num_ads_on_order")},
                 ""},
        ItemCase{"DeliveryWithAHundredVideosIsPreOrdered",
                 {Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", hours(3)),
                  Int("rdm_num_ads_on_delivery", 40)},
                 140,
                 {},
                 RdmItemStatus::PreOrder,
                 {Int("rdm_num_ads_on_order", 140), Ago("rdm_date_start_order", seconds(0))},
                 ""},
        ItemCase{"DeliveryWaitsForTheItemsOwnVideoCount",
                 {Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", hours(3)),
                  Int("rdm_num_ads_on_delivery", 7)},
                 10,
                 3,
                 RdmItemStatus::PreOrder,
                 {Int("rdm_num_ads_on_order", 10)},
                 ""},
        ItemCase{"DeliveryWithoutABaselineHasNoVideosYet",
                 {Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", hours(3))},
                 5000,
                 3,
                 RdmItemStatus::Delivery,
                 {},
                 ""},
        ItemCase{"DeliveryWithoutItsStartIsOver",
                 {Int("rdm_item_status", 1)},
                 0,
                 {},
                 RdmItemStatus::Redeem,
                 {},
                 ""},
        ItemCase{"DeliveryWithAnUnreadableStartIsOverAndLogged",
                 {Int("rdm_item_status", 1), Text("rdm_date_start_delivery", "6/15/2026 11:00:00 AM")},
                 0,
                 {},
                 RdmItemStatus::Redeem,
                 {},
                 "the date under rdm_date_start_deliveryPayPal0 does not read"},
        ItemCase{"PreOrderOneSecondPastThreeDaysGoesBack",
                 {Int("rdm_item_status", 2), Ago("rdm_date_start_order", 3 * kDay + seconds(1))},
                 0,
                 {},
                 RdmItemStatus::Redeem,
                 {},
                 ""},
        ItemCase{"PreOrderExactlyThreeDaysOldStays",
                 {Int("rdm_item_status", 2), Ago("rdm_date_start_order", 3 * kDay),
                  Int("rdm_num_ads_on_order", 0)},
                 80,
                 {},
                 RdmItemStatus::PreOrder,
                 {},
                 ""},
        ItemCase{"LoginFiveDaysAndTenVideosIsDone",
                 {Int("rdm_item_status", 3), Int("day_loggedin_status_login", 5),
                  Int("rdm_num_ads_on_status_login", 20), Ago("last_date_status_login", seconds(0))},
                 30,
                 {},
                 RdmItemStatus::Congrats,
                 {Ago("rdm_date_redeemed", seconds(0))},
                 ""},
        ItemCase{"LoginFiveDaysNineVideosWaits",
                 {Int("rdm_item_status", 3), Int("day_loggedin_status_login", 5),
                  Int("rdm_num_ads_on_status_login", 20), Ago("last_date_status_login", seconds(0))},
                 29,
                 {},
                 RdmItemStatus::Login,
                 {Int("day_loggedin_status_login", 5)},
                 ""},
        ItemCase{"LoginNextDayWithTwelveVideosCountsADay",
                 With(kLoginDay1, {Ago("last_date_status_login", kDay)}),
                 12,
                 {},
                 RdmItemStatus::Login,
                 {Int("day_loggedin_status_login", 2), Int("rdm_num_ads_on_status_login", 12),
                  Ago("last_date_status_login", seconds(0))},
                 ""},
        ItemCase{"LoginNextDayWithFiveVideosLosesThem",
                 With(kLoginDay1, {Ago("last_date_status_login", kDay)}),
                 5,
                 {},
                 RdmItemStatus::Login,
                 {Int("day_loggedin_status_login", 1), Int("rdm_num_ads_on_status_login", 5),
                  Ago("last_date_status_login", seconds(0))},
                 ""},
        ItemCase{"LoginSameDayChangesNothing",
                 With(kLoginDay1, {Ago("last_date_status_login", hours(11))}),
                 12,
                 {},
                 RdmItemStatus::Login,
                 {Int("day_loggedin_status_login", 1), Int("rdm_num_ads_on_status_login", 0),
                  Ago("last_date_status_login", hours(11))},
                 ""},
        ItemCase{"LoginSameDayOfYearAYearLaterIsTheSameDay",
                 With(kLoginDay1, {Ago("last_date_status_login", 365 * kDay)}),
                 12,
                 {},
                 RdmItemStatus::Login,
                 {Int("day_loggedin_status_login", 1), Int("rdm_num_ads_on_status_login", 0)},
                 ""},
        ItemCase{"CongratsExactlyFifteenDaysOldIsShown",
                 {Int("rdm_item_status", 4), Ago("rdm_date_redeemed", 15 * kDay)},
                 0,
                 {},
                 RdmItemStatus::Congrats,
                 {},
                 ""},
        ItemCase{"CongratsFifteenAndAHalfDaysOldDisappears",
                 {Int("rdm_item_status", 4), Ago("rdm_date_redeemed", 15 * kDay + hours(12))},
                 0,
                 {},
                 RdmItemStatus::Disappeared,
                 {},
                 ""},
        ItemCase{"CongratsWithoutItsDateDisappears",
                 {Int("rdm_item_status", 4)},
                 0,
                 {},
                 RdmItemStatus::Disappeared,
                 {},
                 ""},
        ItemCase{
            "DisappearedStaysHidden", {Int("rdm_item_status", 5)}, 0, {}, RdmItemStatus::Disappeared, {}, ""},
        ItemCase{"AStatusOutsideTheStatesReadsAsRedeem",
                 {Int("rdm_item_status", 9)},
                 0,
                 {},
                 RdmItemStatus::Redeem,
                 {},
                 "item status 9 of PayPal0 is no state"}),
    testing_support::ByName());

// The two times are 20 minutes apart, and in UTC both fall on December 31. In Tokyo the day of the
// year goes from 364 to 0, so a new login day is found there, even though its number is smaller.
// The 10 videos since the baseline of 0 make it count, and the new baseline is 10.
TEST_F(CashOutRulesTest, ALoginDayTurnsAtTheYearsEndInTheDevicesZone) {
    testing_support::ScopedEnv tokyo("TZ", "Asia/Tokyo");
    tzset();
    now = TimePoint(seconds(1'798'761'600 - 9 * 3600 + 600)); // 2027-01-01 00:10 in Tokyo
    Store(With(kLoginDay1, {Ago("last_date_status_login", seconds(1200))}), true); // 2026-12-31 23:50 there
    EXPECT_EQ(CashOutRules::evaluateItem(secure, Currency::PayPal, 0, RulesItem({}), 10),
              RdmItemStatus::Login);
    Expect({Int("day_loggedin_status_login", 2), Int("rdm_num_ads_on_status_login", 10)}, true);
}

// The button applies the same count as the evaluation of the row: 139 - 40 = 99 is too few and 140
// - 40 = 100 is enough. The total of 140 then becomes the baseline of the pre-order.
TEST_F(CashOutRulesTest, TheWatchButtonOfADeliveryMovesItOnOnlyWithEnoughVideos) {
    Store({Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", hours(1)),
           Int("rdm_num_ads_on_delivery", 40)},
          true);
    EXPECT_EQ(CashOutRules::onDeliveryVideo(secure, Currency::PayPal, 0, RulesItem({}), 139),
              RdmItemStatus::Delivery);
    EXPECT_EQ(CashOutRules::onDeliveryVideo(secure, Currency::PayPal, 0, RulesItem({}), 140),
              RdmItemStatus::PreOrder);
    Expect({Int("rdm_num_ads_on_order", 140)}, true);
    // The item is now at PreOrder, so the call returns that state and must leave the baseline at
    // 140. Overwriting it with 400 would take away the videos already counted for the pre-order.
    EXPECT_EQ(CashOutRules::onDeliveryVideo(secure, Currency::PayPal, 0, RulesItem({}), 400),
              RdmItemStatus::PreOrder)
        << "a late video of an order that moved on changes nothing";
    Expect({Int("rdm_num_ads_on_order", 140)}, true);
}

// The time left is the length of the window minus the age of its start: 24 - 1 = 23 hours for a
// delivery and 72 - 2 = 70 hours for a pre-order.
TEST_F(CashOutRulesTest, TheCountdownsRunToTheWindowsEndAndItsEndSendsTheOrderBack) {
    Store({Int("rdm_item_status", 1), Ago("rdm_date_start_delivery", hours(1))}, true);
    EXPECT_EQ(CashOutRules::deliveryTimeLeft(secure, Currency::PayPal, 0), hours(23));
    EXPECT_EQ(CashOutHelper::exchangeSecondsToFormattedTime(
                  double(CashOutRules::deliveryTimeLeft(secure, Currency::PayPal, 0).count())),
              "23:00:00");
    // The call itself does not wait for the stored date to expire. The delivery has 23 hours left
    // here and still goes back to Redeem, so callers must make it at the end of the countdown.
    CashOutRules::onWindowEnded(secure, Currency::PayPal, 0);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0), RdmItemStatus::Redeem);

    Store({Int("rdm_item_status", 2), Ago("rdm_date_start_order", hours(2))}, true);
    EXPECT_EQ(CashOutRules::preOrderTimeLeft(secure, Currency::PayPal, 0), hours(70));
    Store({Int("rdm_item_status", 3)}, true);
    // A countdown that ends late must not undo an order that has reached the login phase, so this
    // call leaves the state as it is.
    CashOutRules::onWindowEnded(secure, Currency::PayPal, 0);
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 0), RdmItemStatus::Login)
        << "only the two timed states end with their countdown";
}

// The videos count from the baseline of 10: a total of 59 gives 49 and is refused, and 60 gives 50
// and is granted. A refused request writes none of the login facts.
TEST_F(CashOutRulesTest, ThePreOrderRequestWantsFiftyVideosThenStartsTheLoginPhase) {
    Store({Int("rdm_item_status", 2), Ago("rdm_date_start_order", hours(2)), Int("rdm_num_ads_on_order", 10)},
          true);
    EXPECT_FALSE(CashOutRules::requestPreOrder(secure, plain, Currency::PayPal, 0, 59));
    Expect({Int("rdm_item_status", 2), Missing("day_loggedin_status_login")}, true);
    // The plain store has no flag yet. The granted request below allows the Amazon introduction in
    // the same step that starts the login phase.
    EXPECT_FALSE(CashOutHelper::canIntroduce24hAM(plain));
    EXPECT_TRUE(CashOutRules::requestPreOrder(secure, plain, Currency::PayPal, 0, 60));
    // The login phase starts at day 1 with the current total as its baseline, so the 50 videos
    // spent on the request do not count again towards the first login day.
    Expect({Int("rdm_item_status", 3), Int("day_loggedin_status_login", 1),
            Int("rdm_num_ads_on_status_login", 60), Ago("last_date_status_login", seconds(0))},
           true);
    EXPECT_TRUE(CashOutHelper::canIntroduce24hAM(plain));
    // The order is at Login by now, so a second request is refused however many videos there are.
    // Had it gone through, the baseline would have moved to 500 and the login videos would have
    // started over.
    EXPECT_FALSE(CashOutRules::requestPreOrder(secure, plain, Currency::PayPal, 0, 500)) << "asked twice";
    Expect({Int("rdm_num_ads_on_status_login", 60)}, true);
}

namespace {

// The rows have the shape of the item cases, with one more input. The number of videos the pending
// phase needs is passed in by the caller, because it depends on the list of items and not on the
// stored facts.
struct Case24h {
    std::string name;
    std::vector<Fact> before;
    int counter;
    int pendingVideos;
    Rdm24hStatus after;
    std::vector<Fact> expected;
};
// This prints the name of a failing case.
void PrintTo(const Case24h& c, std::ostream* os) {
    *os << c.name;
}

// The 24-hour cases share the clock and the stores of the item tests and differ in their parameter
// and their keys.
class CashOut24hRules : public CashOutRulesTest, public testing::WithParamInterface<Case24h> {};

} // namespace

// The facts are stored under the 24-hour keys, which carry a currency but no item index.
TEST_P(CashOut24hRules, EvaluatingTheCardMovesTheCashOutAsItsStateSays) {
    const Case24h& c = GetParam();
    Store(c.before, false);
    EXPECT_EQ(CashOutRules::evaluate24h(secure, plain, Currency::PayPal, c.counter, c.pendingVideos),
              c.after);
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(secure, Currency::PayPal), c.after) << "stored";
    Expect(c.expected, false);
}

// Pending and processing windows are over at exactly a day, unlike an item's delivery, and they
// start afresh instead of falling back to Redeem. Age is decided before videos: a day-old pending
// order with 150 of 100 videos stays Pending, with 150 as its new baseline. Within the window 100
// - 0 meets a need of 100, while 3 - 1 = 2 misses a need of 3. Processing needs 80 videos to reach
// Login. A successful card still shows at exactly 15 days and is gone a second later.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashOut24hRules,
    testing::Values(
        Case24h{"PendingADayOldStartsAFreshWindow",
                {Int("rdm_24h_status", 2), Ago("date_start24h_pending", kDay),
                 Int("rdm_num_ads_on_24h_pending", 0)},
                150,
                100,
                Rdm24hStatus::Pending,
                {Ago("date_start24h_pending", seconds(0)), Int("rdm_num_ads_on_24h_pending", 150)}},
        Case24h{"PendingWithItsVideosIsProcessing",
                {Int("rdm_24h_status", 2), Ago("date_start24h_pending", kDay - seconds(1)),
                 Int("rdm_num_ads_on_24h_pending", 0)},
                100,
                100,
                Rdm24hStatus::Processing,
                {Ago("date_start24h_processing", seconds(0)), Int("rdm_num_ads_on_24h_processing", 100)}},
        Case24h{"PendingOneVideoShortWaits",
                {Int("rdm_24h_status", 2), Ago("date_start24h_pending", hours(1)),
                 Int("rdm_num_ads_on_24h_pending", 1)},
                3,
                3,
                Rdm24hStatus::Pending,
                {Missing("date_start24h_processing")}},
        Case24h{"PendingWithoutItsStartBeginsNow",
                {Int("rdm_24h_status", 2)},
                500,
                100,
                Rdm24hStatus::Pending,
                {}},
        Case24h{"ProcessingShownWithTwentyFiveVideosWaitsForEighty",
                {Int("rdm_24h_status", 3), Ago("date_start24h_processing", hours(1)),
                 Int("rdm_num_ads_on_24h_processing", 0)},
                25,
                100,
                Rdm24hStatus::Processing,
                {}},
        Case24h{"ProcessingWithEightyVideosStartsTheLoginPhase",
                {Int("rdm_24h_status", 3), Ago("date_start24h_processing", hours(1)),
                 Int("rdm_num_ads_on_24h_processing", 0)},
                80,
                100,
                Rdm24hStatus::Login,
                {Int("day_loggedin_status_login_24", 1), Int("rdm_num_ads_on_status_login_24", 80),
                 Ago("last_date_status_login_24", seconds(0)), Int("introduce_24h_am", 0)}},
        Case24h{"ProcessingADayOldStartsAFreshWindow",
                {Int("rdm_24h_status", 3), Ago("date_start24h_processing", kDay),
                 Int("rdm_num_ads_on_24h_processing", 0)},
                500,
                100,
                Rdm24hStatus::Processing,
                {Ago("date_start24h_processing", seconds(0)), Int("rdm_num_ads_on_24h_processing", 500)}},
        Case24h{"LoginDoneIsSuccessful",
                {Int("rdm_24h_status", 4), Int("day_loggedin_status_login_24", 5),
                 Int("rdm_num_ads_on_status_login_24", 0), Ago("last_date_status_login_24", seconds(0))},
                10,
                100,
                Rdm24hStatus::Successful,
                {Ago("date_start24h_successfull", seconds(0))}},
        Case24h{"LoginNextDayCountsOnTheTwentyFourHourKeys",
                {Int("rdm_24h_status", 4), Int("day_loggedin_status_login_24", 2),
                 Int("rdm_num_ads_on_status_login_24", 0), Ago("last_date_status_login_24", kDay)},
                10,
                100,
                Rdm24hStatus::Login,
                {Int("day_loggedin_status_login_24", 3), Int("rdm_num_ads_on_status_login_24", 10)}},
        Case24h{"SuccessfulFifteenDaysOldIsShown",
                {Int("rdm_24h_status", 5), Ago("date_start24h_successfull", 15 * kDay)},
                0,
                100,
                Rdm24hStatus::Successful,
                {}},
        Case24h{"SuccessfulPastFifteenDaysDisappears",
                {Int("rdm_24h_status", 5), Ago("date_start24h_successfull", 15 * kDay + seconds(1))},
                0,
                100,
                Rdm24hStatus::Disappeared,
                {}},
        Case24h{"RedeemHasNoCard", {Int("rdm_24h_status", 1)}, 0, 100, Rdm24hStatus::Redeem, {}},
        Case24h{"NotStartedHasNoCard", {}, 0, 100, Rdm24hStatus::NotStarted, {Missing("rdm_24h_status")}}),
    testing_support::ByName());

// The same facts give different results by the way they are asked. Evaluating the card with 25
// videos leaves it at Processing, since it wants 80. For the call from the processing view, 19
// videos are too few and 25 are enough, and the cash-out goes straight to Successful without the
// login phase.
TEST_F(CashOutRulesTest, AVideoFromTheProcessingViewFinishesWithTwentyWhereShowingNeedsEighty) {
    Store({Int("rdm_24h_status", 3), Ago("date_start24h_processing", hours(1)),
           Int("rdm_num_ads_on_24h_processing", 0)},
          false);
    EXPECT_EQ(CashOutRules::evaluate24h(secure, plain, Currency::PayPal, 25, 100), Rdm24hStatus::Processing);
    EXPECT_EQ(CashOutRules::onProcessingVideo(secure, Currency::PayPal, 19), Rdm24hStatus::Processing);
    EXPECT_EQ(CashOutRules::onProcessingVideo(secure, Currency::PayPal, 25), Rdm24hStatus::Successful);
    Expect({Ago("date_start24h_successfull", seconds(0))}, false);
    EXPECT_TRUE(CashOutRules::has24hCard(Rdm24hStatus::Successful));
    // These three states have no card: nothing has started, nothing has been ordered yet, or the
    // card's time is over.
    for (Rdm24hStatus gone : {Rdm24hStatus::NotStarted, Rdm24hStatus::Redeem, Rdm24hStatus::Disappeared})
        EXPECT_FALSE(CashOutRules::has24hCard(gone)) << ToString(gone);
}

// The first item alone decides, so 30 is taken and the smaller 5 behind it is ignored. With no
// list, an empty list or a first item without a video condition, the requirement is 100.
TEST_F(CashOutRulesTest, PendingWaitsForTheFirstPayPalItemsVideosOrAHundred) {
    EXPECT_EQ(CashOutRules::pendingRequirement(std::nullopt), 100);
    EXPECT_EQ(CashOutRules::pendingRequirement(std::vector<RdmNS::RdmItem>{}), 100);
    EXPECT_EQ(CashOutRules::pendingRequirement(std::vector{RulesItem(30), RulesItem(5)}), 30);
    EXPECT_EQ(CashOutRules::pendingRequirement(std::vector{RulesItem({})}), 100);
}

// For PayPal, reading the start of the window also opens it: the first call stores the date and
// the Redeem state. For Amazon the same call returns the current time but stores nothing, so
// looking at the date cannot open a window before the introduction has taken place.
TEST_F(CashOutRulesTest, ThePayPalRedeemWindowOpensAtItsFirstLookAndAmazonsOnlyWhenIntroduced) {
    EXPECT_EQ(CashOutHelper::getDateStart24hRedeem(secure, Currency::Amazon), now);
    EXPECT_FALSE(secure.HasKey("date_start24h_redeemedAmazon"));
    EXPECT_FALSE(secure.HasKey("rdm_24h_statusAmazon"));

    EXPECT_EQ(CashOutHelper::getDateStart24hRedeem(secure, Currency::PayPal), now);
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(secure, Currency::PayPal), Rdm24hStatus::Redeem);
    EXPECT_EQ(secure.GetString("date_start24h_redeemedPayPal"), CashOutClock::formatUtc(now));
    EXPECT_FALSE(secure.HasKey("date_start24h_redeemed_stimePayPal")) << "no server time, no mark";
    // The time moves on by five hours, and the start must stay where the first read put it. If
    // each read opened the window anew, it would not run out.
    now += hours(5);
    EXPECT_EQ(CashOutHelper::getDateStart24hRedeem(secure, Currency::PayPal), now - hours(5))
        << "opened once";

    // The introduction: absent -> may not; enabled -> may; introduced -> done, and enabling keeps it.
    EXPECT_FALSE(CashOutRules::introduce24hAM(secure, plain, true));
    // The flag has three readings: absent means not allowed yet, 0 means allowed and 1 means
    // introduced.
    CashOutHelper::enableIntroducing24hAM(plain);
    // A refusal while cash-out is off must leave the permission in place, so that the introduction
    // can still happen later.
    EXPECT_FALSE(CashOutRules::introduce24hAM(secure, plain, false)) << "not while cash-out is off";
    EXPECT_TRUE(CashOutHelper::canIntroduce24hAM(plain));
    // The introduction gives Amazon what the first read gave PayPal, the Redeem state and a start
    // date, and uses up the permission.
    EXPECT_TRUE(CashOutRules::introduce24hAM(secure, plain, true));
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(secure, Currency::Amazon), Rdm24hStatus::Redeem);
    EXPECT_EQ(CashOutHelper::getDateStart24hRedeem(secure, Currency::Amazon), now);
    EXPECT_FALSE(CashOutHelper::canIntroduce24hAM(plain));
    EXPECT_TRUE(CashOutHelper::is24hAMIntroduced(plain));
    // Enabling again keeps the 1. Going back to 0 would allow a second introduction, which would
    // open the Amazon window again.
    CashOutHelper::enableIntroducing24hAM(plain);
    EXPECT_EQ(plain.GetInt("introduce_24h_am", -1), 1);
    EXPECT_FALSE(CashOutRules::introduce24hAM(secure, plain, true));
}

// The server's present time is the time it gave when the app opened plus the seconds on the
// running clock, here 1,000,000 + 100 = 1,000,100. The start of the window is stored on that scale
// beside the local date, so changing the device's clock does not shorten the window.
TEST_F(CashOutRulesTest, TheRedeemWindowCountsOnTheServerClockWhenItWasMarkedWithIt) {
    int64_t running = 100;
    ServerTimeHelper::setRunningClock([&running] { return running; });
    ServerTimeHelper::serverTimeAtAppOpen = 1'000'000;
    CashOutHelper::setDateStart24hRedeem(secure, Currency::PayPal);
    EXPECT_EQ(secure.GetInt("date_start24h_redeemed_stimePayPal"), 1'000'100);
    // The device clock jumps a day ahead; the server clock moved an hour.
    now += kDay;
    running += 3600;
    // By the device's clock the day is over and nothing would be left. By the server's clock 3,600
    // seconds have passed, so 82,800 remain.
    EXPECT_EQ(CashOutRules::redeemWindowSecondsLeft(secure, Currency::PayPal), 86400 - 3600);
    // Without the server time the local clock decides.
    ServerTimeHelper::serverTimeAtAppOpen = 0;
    // A server time of 0 means that none is known, so the stored server mark cannot be used. The
    // local date is a full day old, which leaves 0.
    EXPECT_EQ(CashOutRules::redeemWindowSecondsLeft(secure, Currency::PayPal), 0);
}

// An account is required first. After that, either a balance that covers the first item or a
// window that is over is enough. The two functions differ in the balance they want: one takes the
// price of the first item, the other is called here without a list and wants 1000.
TEST_F(CashOutRulesTest, TheCashOutPopupOpensWithAnAccountWhenTheBalanceCoversTheFirstItemOrTheWindowIsOver) {
    const std::vector<RdmNS::RdmItem> items{RulesItem({})}; // $5
    CashOutHelper::setDateStart24hRedeem(secure, Currency::PayPal);
    EXPECT_FALSE(CashOutRules::opens24hCashOut(secure, Currency::PayPal, 50, items)) << "no account";
    CashOutHelper::setAccountEmailFor24hRedeem(secure, Currency::PayPal, "p@example.com");
    EXPECT_EQ(CashOutHelper::getEmailFor24hRedeem(secure, Currency::PayPal), "p@example.com");
    EXPECT_FALSE(CashOutRules::opens24hCashOut(secure, Currency::PayPal, 4.99, items));
    EXPECT_TRUE(CashOutRules::opens24hCashOut(secure, Currency::PayPal, 5, items));
    // Without a list there is no price to compare with, so even a balance of 50 does not open the
    // popup while the window is running.
    EXPECT_FALSE(CashOutRules::opens24hCashOut(secure, Currency::PayPal, 50, std::nullopt)) << "no items";
    EXPECT_FALSE(CashOutRules::opens24hCashOutFromWindow(secure, Currency::PayPal, 999.99, std::nullopt));
    EXPECT_TRUE(CashOutRules::opens24hCashOutFromWindow(secure, Currency::PayPal, 1000, std::nullopt));
    // Exactly one day after its start the window is over, and the popup then opens at a balance of
    // 0, even without a list of items.
    now += kDay;
    EXPECT_TRUE(CashOutRules::opens24hCashOut(secure, Currency::PayPal, 0, items)) << "the window is over";
    EXPECT_TRUE(CashOutRules::opens24hCashOutFromWindow(secure, Currency::PayPal, 0, std::nullopt));
}

TEST(CashOutMoney, AnItemIsRedeemableOnlyWhenTheBalanceCoversItInWholeCents) {
    struct Row {
        double balance, value;
        bool redeemable;
    };
    for (const Row& r :
         {Row{5, 5, true}, Row{4.999, 5, false}, Row{4.99, 5, false}, Row{0.1 + 0.2, 0.3, true},
          Row{5.004, 5.001, false}, Row{100, 0, false}, Row{100, -5, false}, Row{std::nan(""), 1, false}}) {
        RdmNS::RdmItem item = RulesItem({});
        item.value = r.value;
        EXPECT_EQ(CashOutRules::canRedeem(r.balance, item), r.redeemable) << r.balance << " for " << r.value;
    }
}

// The exact key texts are pinned because they are the storage format. With another key, or another
// number for a state, the progress stored by an earlier run would no longer be found or would mean
// something else.
TEST(CashOutKeys, FactsLiveUnderThePatternWithTheCurrencyNameAndIndex) {
    testing_support::TempDir dir{"cash-out-keys"};
    engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
    CashOutHelper::setRdmItemStatus(*stores.secure, Currency::PayPal, 0, RdmItemStatus::Login);
    EXPECT_EQ(stores.secure->GetInt("rdm_item_statusPayPal0"), 3);
    // The arguments are the index and then the count: the key ends in Amazon2, and the value
    // stored under it is 4.
    CashOutHelper::setDayCountLoggedInStatusLogin(*stores.secure, Currency::Amazon, 2, 4);
    EXPECT_EQ(stores.secure->GetInt("day_loggedin_status_loginAmazon2"), 4);
    CashOutHelper::setRdm24hStatus(*stores.secure, Currency::Amazon, Rdm24hStatus::Processing);
    EXPECT_EQ(stores.secure->GetInt("rdm_24h_statusAmazon"), 3);
    EXPECT_EQ(CashOutHelper::getKeySTimestampStart24hRedeem(Currency::Amazon),
              "date_start24h_redeemed_stimeAmazon");
    EXPECT_EQ(CashOutHelper::getKeySTimestampStartPending24h(Currency::PayPal),
              "date_start24h_pending_stimePayPal");
    CashOutHelper::setAmountCashOut24h(*stores.secure, Currency::PayPal, 12.5);
    EXPECT_EQ(stores.secure->GetDouble("amount_cashout_24hPayPal"), 12.5);
    // Missing values read as the table's defaults.
    EXPECT_EQ(CashOutHelper::getWatchedAdsOnStartDelivery(*stores.secure, Currency::PayPal, 1), -1);
    EXPECT_EQ(CashOutHelper::getDateRedeemed(*stores.secure, Currency::PayPal, 1), CashOutClock::minDate());
    EXPECT_EQ(CashOutHelper::getEmailFor24hRedeem(*stores.secure, Currency::PayPal), std::nullopt);
    EXPECT_EQ(CashOutHelper::getAmountCashOut24h(*stores.secure, Currency::Amazon), 0);
    // Written at once: a second opening of the folder reads them.
    engine::PrefStores again = engine::OpenPrefStores(dir.Path(), engine::PrefAccess::ReadOnly);
    // The first stores are still open and have not been flushed by the test, so a value found here
    // was written to the folder by the setter itself.
    EXPECT_EQ(again.secure->GetInt("rdm_item_statusPayPal0"), 3);
}

// Fractions are cut off, so 59.9 shows 59 seconds, and a negative time shows zeros. Hours do not
// turn into days: 97,389 seconds are 27 hours (97,200), 3 minutes (180) and 9 seconds. The two
// digits are a minimum, so 360,000 seconds show as 100 hours.
TEST(CashOutCountdown, TotalHoursMinutesAndSecondsWithZerosForThePast) {
    struct Row {
        double seconds;
        const char* one;
        const char* two;
    };
    for (const Row& r : {Row{0, "00:00:00", "00h 00m 00s"}, Row{-5, "00:00:00", "00h 00m 00s"},
                         Row{59.9, "00:00:59", "00h 00m 59s"}, Row{3661, "01:01:01", "01h 01m 01s"},
                         Row{97389, "27:03:09", "27h 03m 09s"}, Row{360000, "100:00:00", "100h 00m 00s"}}) {
        EXPECT_EQ(CashOutHelper::exchangeSecondsToFormattedTime(r.seconds), r.one) << r.seconds;
        EXPECT_EQ(CashOutHelper::exchangeSecondsToFormattedTime2(r.seconds), r.two) << r.seconds;
    }
}
