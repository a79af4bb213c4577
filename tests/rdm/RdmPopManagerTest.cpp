#include "rdm/RdmPopManager.h"

#include "engine/Random.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "platform/SimpleSDK.h"
#include "rdm/RdmAchievementManager.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace RdmNS;

namespace {

PopRule PopRuleOf(std::string kind, std::string param, std::string event, std::string coinRule = "rand_coin",
                  std::string coinNum = "", PickCondition pick = PickCondition::ad) {
    PopRule rule;
    rule.name = std::move(kind);
    rule.param = std::move(param);
    rule.eventName = std::move(event);
    rule.coinRuleName = std::move(coinRule);
    rule.coinNum = std::move(coinNum);
    rule.pickCondition = pick;
    return rule;
}

// The brackets of the examples: the richer the player, the smaller the reward.
const std::vector<std::string> kBrackets = {"0,0.1,0.5", "10,0.01,0.05", "50,0.001,0.002"};

CurrencyConfig CurrencyOf(std::string currency, std::string cashRule, std::vector<std::string> brackets,
                          std::vector<PopRule> rules, bool isFloat = true) {
    CurrencyConfig config;
    config.currency = std::move(currency);
    config.isFloat = isFloat;
    config.popRules = std::move(rules);
    config.cashRule.name = std::move(cashRule);
    config.cashRule.rules = std::move(brackets);
    return config;
}

// A ledger in memory, a seeded generator and a clock the test sets, around one configuration.
class PopFixture {
public:
    explicit PopFixture(std::vector<CurrencyConfig> currencies, uint32_t seed = 11) : random(seed) {
        SimpleSDKBase::debug = true;
        for (CurrencyConfig& c : currencies)
            config.Set(std::move(c));
        config.isSuccess = true;
        pop = std::make_unique<RdmPopManager>(config, ledger,
                                              RdmPopEnvironment{random, [this] { return now; }});
    }
    ~PopFixture() { SimpleSDKBase::debug = false; }

    CanShowResult Show(std::string_view event, std::string_view currency = "PayPal") {
        return pop->ShowCollectWithEvent(currency, event);
    }

    testing_support::LogCapture log;
    engine::MemoryPrefStore prefs;
    RdmAchievementManager ledger{prefs};
    engine::Random random;
    int64_t now = 1'000'000;
    RdmConfig config;
    std::unique_ptr<RdmPopManager> pop;
};

void ExpectFailed(const CanShowResult& result, const std::string& reason) {
    EXPECT_FALSE(result.canShow);
    EXPECT_EQ(result.reason, reason);
    EXPECT_EQ(result.pickCondition, PickCondition::direct);
    EXPECT_EQ(result.coinRuleType, CoinRuleType::Unknow);
    EXPECT_EQ(result.value, 0);
}

struct BracketCase {
    const char* name;
    const char* cashRule;
    double fixedCash; // paid by fixed coins: counts for the whole balance only
    double randCash;  // paid by drawn coins: counts for both
    const char* pickLine;
    double randMin;
    double randMax;
};
void PrintTo(const BracketCase& row, std::ostream* os) {
    *os << row.name;
}

class RdmBracketTest : public testing::TestWithParam<BracketCase> {};

TEST_P(RdmBracketTest, TheBracketWhoseSuccessorStartsAboveTheJudgedBalanceSetsTheDraw) {
    const BracketCase& c = GetParam();
    PopFixture f(
        {CurrencyOf("PayPal", c.cashRule, kBrackets, {PopRuleOf("event_with_rate", "100", "big_move")})});
    f.ledger.AddCashWithType(CoinRuleType::Fixed, "PayPal", c.fixedCash);
    f.ledger.AddCashWithType(CoinRuleType::Rand, "PayPal", c.randCash);
    for (int i = 0; i < 50; ++i) {
        const CanShowResult result = f.Show("big_move");
        ASSERT_TRUE(result.canShow) << result.reason;
        EXPECT_GE(result.value, c.randMin);
        EXPECT_LT(result.value, c.randMax);
        EXPECT_EQ(result.coinRuleType, CoinRuleType::Rand);
    }
    EXPECT_TRUE(f.log.Contains(std::string("rdm:") + c.pickLine)) << c.pickLine;
    EXPECT_EQ(f.ledger.GetCash("PayPal"), c.fixedCash + c.randCash) << "deciding never credits";
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, RdmBracketTest,
    testing::Values(BracketCase{"Balance12PicksSecond", "cost_total", 0, 12,
                                "pick CostTotalCashRule params amount:10[0.01,0.05]", 0.01, 0.05},
                    BracketCase{"Balance5PicksFirst", "cost_total", 0, 5,
                                "pick CostTotalCashRule params amount:0[0.1,0.5]", 0.1, 0.5},
                    BracketCase{"Balance0PicksFirst", "cost_total", 0, 0,
                                "pick CostTotalCashRule params amount:0[0.1,0.5]", 0.1, 0.5},
                    BracketCase{"Balance60PicksThird", "cost_total", 0, 60,
                                "pick CostTotalCashRule params amount:50[0.001,0.002]", 0.001, 0.002},
                    BracketCase{"Balance10PicksSecondAtItsMinimum", "cost_total", 10, 0,
                                "pick CostTotalCashRule params amount:10[0.01,0.05]", 0.01, 0.05},
                    BracketCase{"WholeBalanceCountsFixedPay", "cost_total", 55, 5,
                                "pick CostTotalCashRule params amount:50[0.001,0.002]", 0.001, 0.002},
                    BracketCase{"RandRuleIgnoresFixedPay", "rand_cost_total", 55, 5,
                                "pick RandCostTotalCashRule params amount:0[0.1,0.5]", 0.1, 0.5},
                    BracketCase{"RandRuleJudgesRandomPart", "rand_cost_total", 1, 12,
                                "pick RandCostTotalCashRule params amount:10[0.01,0.05]", 0.01, 0.05}),
    testing_support::ByName{});

TEST(RdmPopManagerTest, FixedCoinPaysOnlyBelowTheWholeBalanceLimitButAlwaysUnderTheRandomPartRule) {
    struct Row {
        const char* cashRule;
        const char* coinNum;
        bool canShow;
        double value;
        const char* reason;
    };
    const Row rows[] = {
        {"cost_total", "0.5", false, 0, "block by value -1"}, // the first bracket's top is 0.5
        {"cost_total", "0.4", true, 0.4, ""},
        {"rand_cost_total", "0.5", true, 0.5, ""},
        {"rand_cost_total", "3", true, 3, ""}, // above the bracket: the random-part rule pays it anyway
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.cashRule) + " " + row.coinNum);
        PopFixture f({CurrencyOf("PayPal", row.cashRule, kBrackets,
                                 {PopRuleOf("event_with_rate", "100", "gift", "fixed_coin", row.coinNum,
                                            PickCondition::doubleRule)})});
        const CanShowResult result = f.Show("gift");
        if (!row.canShow) {
            ExpectFailed(result, row.reason);
            continue;
        }
        EXPECT_TRUE(result.canShow);
        EXPECT_EQ(result.value, row.value);
        EXPECT_EQ(result.coinRuleType, CoinRuleType::Fixed);
        EXPECT_EQ(result.pickCondition, PickCondition::doubleRule);
        EXPECT_EQ(result.currency, "PayPal");
        EXPECT_TRUE(result.isFloat);
        EXPECT_EQ(result.reason, "");
    }
}

TEST(RdmPopManagerTest, WholeDollarCurrencyFloorsAPositiveValueAndStillPays) {
    // 0.73 fixed against the random-part rule is paid as is, then floored to 0.
    PopFixture fixed({CurrencyOf("Amazon", "rand_cost_total", kBrackets,
                                 {PopRuleOf("event_with_rate", "100", "spin", "fixed_coin", "0.73")},
                                 /*isFloat=*/false)});
    CanShowResult result = fixed.Show("spin", "Amazon");
    EXPECT_TRUE(result.canShow);
    EXPECT_EQ(result.value, 0);
    EXPECT_FALSE(result.isFloat);
    EXPECT_EQ(result.currency, "Amazon");

    // A drawn value in [1.5, 2.5) is paid as 1 or 2 whole dollars.
    PopFixture drawn(
        {CurrencyOf("Amazon", "cost_total", {"0,1.5,2.5"}, {PopRuleOf("event_with_rate", "100", "spin")},
                    /*isFloat=*/false)});
    for (int i = 0; i < 40; ++i) {
        result = drawn.Show("spin", "Amazon");
        EXPECT_TRUE(result.value == 1 || result.value == 2) << result.value;
    }
}

TEST(RdmPopManagerTest, IntervalBlocksTheNextEventsAfterAPayment) {
    PopFixture f({CurrencyOf("PayPal", "cost_total", kBrackets,
                             {PopRuleOf("event_with_interval", "2", "swap", "fixed_coin", "0.2")})});
    EXPECT_TRUE(f.Show("swap").canShow);
    ExpectFailed(f.Show("swap"), "block by interval 2");
    ExpectFailed(f.Show("swap"), "block by interval 1");
    EXPECT_TRUE(f.Show("swap").canShow);
    ExpectFailed(f.Show("swap"), "block by interval 2");

    // A value refused while nothing is waited out leaves the rule open: once the balance falls
    // back into a bracket that can pay 0.2, the event pays again.
    PopFixture g({CurrencyOf("PayPal", "cost_total", kBrackets,
                             {PopRuleOf("event_with_interval", "2", "swap", "fixed_coin", "0.2")})});
    g.ledger.AddCashWithType(CoinRuleType::Fixed, "PayPal", 20);
    ExpectFailed(g.Show("swap"), "block by value -1");
    ExpectFailed(g.Show("swap"), "block by value -1");
    g.ledger.SubCash("PayPal", 20);
    EXPECT_TRUE(g.Show("swap").canShow);
}

TEST(RdmPopManagerTest, CoolDownBlocksUpToAndIncludingTheLastSecond) {
    PopFixture f(
        {CurrencyOf("PayPal", "cost_total", kBrackets, {PopRuleOf("event_with_cooldown", "60", "bomb")})});
    f.now = 1000;
    EXPECT_TRUE(f.Show("bomb").canShow);
    ExpectFailed(f.Show("bomb"), "block by time 1000 60 1000");
    f.now = 1060;
    ExpectFailed(f.Show("bomb"), "block by time 1000 60 1060");
    f.now = 1061;
    EXPECT_TRUE(f.Show("bomb").canShow);
    f.now = 1121;
    ExpectFailed(f.Show("bomb"), "block by time 1061 60 1121"); // the new payment restarts the wait
}

TEST(RdmPopManagerTest, RateIsThePercentageOfEventsLetThrough) {
    PopFixture f({CurrencyOf("PayPal", "cost_total", kBrackets,
                             {PopRuleOf("event_with_rate", "30", "combo"),
                              PopRuleOf("event_with_rate", "0", "never")})},
                 /*seed=*/3);
    int passed = 0;
    for (int i = 0; i < 2000; ++i) {
        const CanShowResult result = f.Show("combo");
        if (result.canShow) {
            ++passed;
            continue;
        }
        // "block by rate r 30" with the draw r of 30..99
        const std::string prefix = "block by rate ";
        ASSERT_EQ(result.reason.rfind(prefix, 0), 0u) << result.reason;
        ASSERT_EQ(result.reason.substr(result.reason.size() - 3), " 30") << result.reason;
        const int r = std::stoi(result.reason.substr(prefix.size()));
        EXPECT_GE(r, 30);
        EXPECT_LE(r, 99);
    }
    EXPECT_GT(passed, 500);
    EXPECT_LT(passed, 700);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(f.Show("never").canShow);
}

TEST(RdmPopManagerTest, EventsOfOneRuleDoNotCountForAnother) {
    PopFixture f(
        {CurrencyOf(
             "PayPal", "cost_total", kBrackets,
             {PopRuleOf("event_with_interval", "1", "swap"), PopRuleOf("event_with_interval", "1", "wheel")}),
         CurrencyOf("Amazon", "cost_total", kBrackets, {PopRuleOf("event_with_interval", "1", "swap")})});
    EXPECT_TRUE(f.Show("swap").canShow);
    EXPECT_TRUE(f.Show("wheel").canShow) << "each event has its own count";
    EXPECT_TRUE(f.Show("swap", "Amazon").canShow) << "each currency has its own count";
    EXPECT_FALSE(f.Show("swap").canShow);
}

TEST(RdmPopManagerTest, UnconfiguredCurrenciesEventsAndRuleKindsFailWithoutCounting) {
    PopFixture f({CurrencyOf(
        "PayPal", "cost_total", kBrackets,
        {PopRuleOf("event_with_interval", "1", "swap"), PopRuleOf("event_with_luck", "5", "lucky")})});
    ExpectFailed(f.Show("swap", "Amazon"), "not find this currency Amazon");
    ExpectFailed(f.Show("nothing"), "not found this event pop manager");
    ExpectFailed(f.Show("lucky"),
                 "not found this event pop manager"); // an unknown rule kind makes no manager
    EXPECT_TRUE(f.Show("swap").canShow) << "failed lookups counted nothing for the interval";
    EXPECT_TRUE(f.log.Contains("rdm:add CurrencyPopManager PayPal"));
}

TEST(RdmPopManagerTest, UnusableCashRuleFailsThatCurrencysEventsOnly) {
    struct Row {
        const char* name;
        const char* cashRule;
        std::vector<std::string> brackets;
        const char* logged;
    };
    const Row rows[] = {
        {"unknown rule name", "cost_all", kBrackets, "rdm:unknown cash rule cost_all of PayPal"},
        {"no brackets", "cost_total", {}, "rdm:cash rule cost_total of PayPal has no brackets"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PopFixture f(
            {CurrencyOf("PayPal", row.cashRule, row.brackets, {PopRuleOf("event_with_rate", "100", "swap")}),
             CurrencyOf("Amazon", "cost_total", kBrackets, {PopRuleOf("event_with_rate", "100", "swap")})});
        ExpectFailed(f.Show("swap"), "no cash rule for PayPal");
        EXPECT_TRUE(f.log.Contains(row.logged));
        EXPECT_TRUE(f.Show("swap", "Amazon").canShow);
    }
}

TEST(RdmPopManagerTest, DecidesOnAConfigurationAsTheServerSendsIt) {
    const char* text = R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1",
        "item_configs":[],"cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"},{"param":"5,0.1,0.2"}]},
        "pop_rules":[{"name":"event_with_interval","pick_condition":"nopop","param":"1","event":"level_win",
                      "coin_rule_name":"fixed_coin","coin_num":"1.5"},
                     {"name":"event_with_rate","pick_condition":"direct","param":"100","event":"first_swap"}]}]}})";
    auto config = RdmConfig::Parse(text);
    ASSERT_TRUE(config);
    engine::MemoryPrefStore prefs;
    RdmAchievementManager ledger(prefs);
    engine::Random random(5);
    RdmPopManager pop(*config, ledger, RdmPopEnvironment{random});

    CanShowResult win = pop.ShowCollectWithEvent("PayPal", "level_win");
    EXPECT_TRUE(win.canShow);
    EXPECT_EQ(win.value, 1.5);
    EXPECT_EQ(win.pickCondition, PickCondition::nopop);
    EXPECT_FALSE(pop.ShowCollectWithEvent("PayPal", "level_win").canShow);

    CanShowResult swap = pop.ShowCollectWithEvent("PayPal", "first_swap");
    EXPECT_TRUE(swap.canShow);
    EXPECT_EQ(swap.pickCondition, PickCondition::direct);
    EXPECT_GE(swap.value, 1);
    EXPECT_LT(swap.value, 2);

    // Past the second bracket the fixed 1.5 is above its top of 0.2.
    ledger.AddCashWithType(CoinRuleType::Fixed, "PayPal", 6);
    EXPECT_EQ(pop.ShowCollectWithEvent("PayPal", "level_win").reason, "block by value -1");
}

TEST(RdmPopManagerTest, SameSeedSameDecisions) {
    auto run = [](uint32_t seed) {
        PopFixture f(
            {CurrencyOf("PayPal", "cost_total", kBrackets, {PopRuleOf("event_with_rate", "50", "swap")})},
            seed);
        std::vector<double> values;
        for (int i = 0; i < 30; ++i)
            values.push_back(f.Show("swap").value);
        return values;
    };
    EXPECT_EQ(run(21), run(21));
    EXPECT_NE(run(21), run(22));
}

} // namespace
