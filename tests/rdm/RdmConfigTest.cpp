/*
 * Feeds configuration texts to RdmConfig::Parse and checks what comes back, what is dropped and
 * which log line says so. Most cases start from one well-formed text, and RdmSummary boils the
 * result down to counts so that a loss shows as a changed number. The fixtures switch on the ad
 * kit's static debug flag, without which no rdm line is logged, and capture the log. A table then
 * spoils one leaf at a time and states how far the damage may spread. The last test covers the
 * strict number readers.
 */
#include "rdm/RdmConfig.h"
#include "platform/SimpleSDK.h"
#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace RdmNS;

namespace {

// Two currencies as the reward server sends them: every leaf a string, every list present.
const char* const kRdmGoodConfig = R"({"isSuccess":true,"data":{"returnType":"review","mulit_currency":[
  {"currency":"PayPal","is_float":"1",
   "item_configs":[
     {"item_name":"PayPal 5","value":"5","item_conditions":[{"name":"show_ad_number","param":"20","op":">="}]},
     {"item_name":"PayPal 10","value":"10.5","item_conditions":[]}],
   "pop_rules":[
     {"name":"event_with_rate","pick_condition":"ad","param":"50","event":"first_swap","coin_rule_name":"rand_coin","coin_num":""},
     {"name":"event_with_interval","pick_condition":"double","param":"2"},
     {"name":"event_with_cooldown","pick_condition":"nopop","param":"60","coin_rule_name":"fixed_coin","coin_num":"0.5"},
     {"name":"event_with_rate","pick_condition":"surprise","param":"100"},
     {"name":"event_from_the_future","pick_condition":"direct","param":"soon"}],
   "cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"},{"param":"10,0.01,0.05"},{"param":"50,0.001,0.002"}]}},
  {"currency":"Amazon","is_float":"0","item_configs":[],"pop_rules":[],
   "cash_rule":{"name":"rand_cost_total","params":[{"param":"0,1,2"}]}}]}})";

// "PayPal:2/5/3 Amazon:0/0/1": each currency with its counts of items, pop rules and brackets.
std::string RdmSummary(const std::optional<RdmConfig>& config) {
    // Kept apart from the empty string, which is what a parsed configuration with no currencies
    // gives. Table rows such as DataMissing rely on the difference.
    if (!config) return "none";
    std::string out;
    // Currencies come out in the map's own order, and the expected strings put PayPal before
    // Amazon, as sent. A map sorted by name would turn them round and fail nearly every
    // comparison.
    for (const auto& [name, c] : config->currencyMap)
        out += (out.empty() ? "" : " ") + name + ":" + std::to_string(c.items.size()) + "/" +
               std::to_string(c.popRules.size()) + "/" + std::to_string(c.cashRule.rules.size());
    return out;
}

// The debug switch is static and so outlives a test. TearDown puts it back to false, so that a
// case which needs silence does not depend on which test ran before it. Each test gets its own
// fixture object and with it its own log.
class RdmConfigLog : public testing::Test {
protected:
    void SetUp() override { SimpleSDKBase::debug = true; }
    void TearDown() override { SimpleSDKBase::debug = false; }
    testing_support::LogCapture log;
};

} // namespace

TEST_F(RdmConfigLog, ReadsEveryFieldOfAGoodConfiguration) {
    const auto config = RdmConfig::Parse(kRdmGoodConfig);
    // A failed ASSERT leaves the test here, before the empty optional would be dereferenced below.
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->isSuccess);
    EXPECT_EQ(config->returnType, "review");
    EXPECT_EQ(RdmSummary(config), "PayPal:2/5/3 Amazon:0/0/1");
    const CurrencyConfig* paypal = config->Find("PayPal");
    // Find answers null for a name it does not hold, as the Bitcoin check shows, so the pointer is
    // tested before its fields are read.
    ASSERT_TRUE(paypal);
    EXPECT_TRUE(paypal->isFloat);
    EXPECT_FALSE(config->Find("Amazon")->isFloat);
    EXPECT_EQ(config->Find("Bitcoin"), nullptr);

    const RdmItem& five = paypal->items[0];
    // The JSON item has no currency key. The name comes from the currency entry around it.
    EXPECT_EQ(five.currency, "PayPal");
    EXPECT_EQ(five.name, "PayPal 5");
    EXPECT_EQ(five.value, 5);
    ASSERT_EQ(five.conditions.size(), 1u);
    EXPECT_EQ(five.conditions[0].name, "show_ad_number");
    // The condition's "param" arrives as the text "20" and is compared as a number. Text that is
    // no whole int, such as "2.5", costs the whole item in the table below.
    EXPECT_EQ(five.conditions[0].value, 20);
    EXPECT_EQ(five.conditions[0].op, ">=");
    // Exact comparison holds because 10.5 has an exact binary form.
    EXPECT_EQ(paypal->items[1].value, 10.5);

    const auto& rules = paypal->popRules;
    // The wire words map to enumerators, with "double" read as doubleRule since double is a C++
    // keyword. An unknown word such as "surprise" falls back to ad and keeps the rule, while a
    // value that is not a string drops it, as the PickConditionNull row shows.
    EXPECT_EQ(rules[0].pickCondition, PickCondition::ad);
    EXPECT_EQ(rules[1].pickCondition, PickCondition::doubleRule);
    EXPECT_EQ(rules[2].pickCondition, PickCondition::nopop);
    EXPECT_EQ(rules[3].pickCondition, PickCondition::ad)
        << "an unknown pick condition offers against a video";
    EXPECT_EQ(rules[4].pickCondition, PickCondition::direct);
    EXPECT_EQ(rules[0].eventName, "first_swap");
    EXPECT_EQ(rules[0].coinRuleName, "rand_coin");
    EXPECT_EQ(rules[1].eventName, "") << "an absent key reads as the empty text";
    // An absent coin_num and an empty one are both accepted here. The FixedCoinWords row shows
    // that under fixed_coin the text must be a decimal, though it is stored as text, like the
    // "0.5" below.
    EXPECT_EQ(rules[1].coinNum, "");
    EXPECT_EQ(rules[2].coinNum, "0.5");
    // The check of "param" depends on the rule's name: "soon" passes under a name the client does
    // not know, while "half" under event_with_rate drops the rule.
    EXPECT_EQ(rules[4].param, "soon") << "a rule the client does not know is kept as read";

    EXPECT_EQ(paypal->cashRule.name, "cost_total");
    // Brackets stay as their original text, in the order sent. They are still checked on the way
    // in, since the BracketOfTwo row loses the one that holds only two numbers.
    EXPECT_EQ(paypal->cashRule.rules,
              (std::vector<std::string>{"0,0.1,0.5", "10,0.01,0.05", "50,0.001,0.002"}));
    EXPECT_TRUE(log.Contains("rdm:ready to parse {\"isSuccess\""));
    EXPECT_TRUE(log.Contains("rdm:get api correct and parse finish {\"isSuccess\""));
    // Nothing may be lost from the good text. The log quotes the configuration itself, so a name
    // containing "drop" in kRdmGoodConfig could fail this check.
    EXPECT_FALSE(log.Contains("drop"));
}

TEST_F(RdmConfigLog, AnswersThatAreNoConfigurationGiveNoneAndRefusalsGiveAClosedOne) {
    // Each text breaks one level of the outer shape: no JSON, no object, an isSuccess that is
    // missing or no boolean, data or the currency list of the wrong type, or a returnType that is
    // a number. None of these can be put down to a single entry, so the whole answer is refused.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"isSuccess\":\"true\"}", "{\"data\":{}}",
                             "{\"isSuccess\":1}", "{\"isSuccess\":true}", "{\"isSuccess\":true,\"data\":[]}",
                             "{\"isSuccess\":true,\"data\":{\"mulit_currency\":{}}}",
                             "{\"isSuccess\":true,\"data\":{\"returnType\":7,\"mulit_currency\":[]}}"})
        EXPECT_FALSE(RdmConfig::Parse(text)) << text;
    EXPECT_TRUE(log.Contains("rdm:parse json error not json"));

    // A refusal is a valid answer, so Parse returns a configuration with isSuccess false. The
    // currency list here is a string, which would give none under a true isSuccess, so this also
    // shows that data is not examined after a refusal.
    const auto refused = RdmConfig::Parse(R"({"isSuccess":false,"data":{"mulit_currency":"ignored"}})");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isSuccess);
    EXPECT_TRUE(refused->currencyMap.empty());
    EXPECT_TRUE(log.Contains("rdm:get config but isSuccess is false"));

    // An absent returnType reads as "pass", unlike the number 7 above, which is refused. An empty
    // currency list is acceptable too.
    const auto plain = RdmConfig::Parse(R"({"isSuccess":true,"data":{"mulit_currency":[]}})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->returnType, "pass");
}

TEST_F(RdmConfigLog, ALaterCurrencyOfTheSameNameReplacesTheEarlierInItsPlace) {
    const auto config = RdmConfig::Parse(R"({"isSuccess":true,"data":{"mulit_currency":[
      {"currency":"PayPal","is_float":"0","item_configs":[],"pop_rules":[],"cash_rule":{"name":"cost_total","params":[]}},
      {"currency":"Amazon","is_float":"0","item_configs":[],"pop_rules":[],"cash_rule":{"name":"cost_total","params":[]}},
      {"currency":"PayPal","is_float":"1","item_configs":[],"pop_rules":[],
       "cash_rule":{"name":"rand_cost_total","params":[{"param":"1,2,3"}]}}]}})");
    // PayPal keeps the first place but has the third entry's single bracket. Erasing and appending
    // would give "Amazon:0/0/0 PayPal:0/0/1", and keeping the first entry would give
    // "PayPal:0/0/0".
    EXPECT_EQ(RdmSummary(config), "PayPal:0/0/1 Amazon:0/0/0");
    EXPECT_TRUE(config->Find("PayPal")->isFloat);
}

// Runs without the fixture, whose SetUp would turn the switch on. It takes both a good and a
// broken text, because each path writes lines of its own when the switch is on.
TEST(RdmConfigQuiet, WritesNoLineWhileTheAdKitsDebugSwitchIsOff) {
    testing_support::LogCapture log;
    SimpleSDKBase::debug = false;
    EXPECT_TRUE(RdmConfig::Parse(kRdmGoodConfig));
    EXPECT_FALSE(RdmConfig::Parse("{"));
    EXPECT_FALSE(log.Contains("rdm:"));
}

// One leaf of the good configuration changed (or removed, when `value` is empty): what is left
// and the log line that says what was dropped.
struct RdmBadLeaf {
    const char* name;
    // JSON pointer from the root of the document, with list positions as numbers counted from 0.
    const char* pointer;
    // JSON text rather than a plain value, so a string carries its own quotes: "\"60\"" would be a
    // string, "60" is a number.
    const char* value;
    const char* left;
    // Any part of a line will do, so some rows give only its tail.
    const char* logged;
};

void PrintTo(const RdmBadLeaf& c, std::ostream* os) {
    *os << c.name;
}

// RdmConfigLog already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class RdmConfigBadLeaf : public RdmConfigLog, public testing::WithParamInterface<RdmBadLeaf> {};

TEST_P(RdmConfigBadLeaf, DropsOnlyTheEntryItSitsInAndSaysWhy) {
    const RdmBadLeaf& c = GetParam();
    // Parsed afresh for each row, so one row's change cannot reach the next.
    JsonValue doc = *Json::Deserialize(kRdmGoodConfig);
    const JsonValue::json_pointer at(c.pointer);
    if (*c.value) {
        doc[at] = *Json::Deserialize(c.value);
    } else {
        // Removal goes through the parent. For ".../item_configs/0/item_name" the parent is item 0
        // and back() is "item_name". The last part is taken as a key, so a row with an empty value
        // must point at an object's member, not at a list position.
        doc[at.parent_pointer()].erase(at.back());
    }
    EXPECT_EQ(RdmSummary(RdmConfig::Parse(Json::Serialize(doc))), c.left);
    EXPECT_TRUE(log.Contains(c.logged)) << "no line with: " << c.logged;
}

#define RDM_CUR "/data/mulit_currency"
// The untouched text gives "PayPal:2/5/3 Amazon:0/0/1", and each row shows the smallest unit its
// fault costs. A bad item leaf, or one bad condition, costs that item (2 to 1). A bad pop rule
// leaf costs the rule (5 to 4), and a bad bracket costs the bracket (3 to 2). A fault in a
// currency's own fields costs the currency, and one in the outer shape gives "none". The numbers
// in the log lines are positions in the list as sent.
INSTANTIATE_TEST_SUITE_P(
    Table, RdmConfigBadLeaf,
    testing::Values(
        RdmBadLeaf{"ItemValueWords", RDM_CUR "/0/item_configs/0/value", "\"five\"",
                   "PayPal:1/5/3 Amazon:0/0/1",
                   "rdm:drop item 0 of PayPal: \"value\" is not a dollar amount"},
        RdmBadLeaf{"ItemValueNumber", RDM_CUR "/0/item_configs/1/value", "10.5", "PayPal:1/5/3 Amazon:0/0/1",
                   "rdm:drop item 1 of PayPal: \"value\" is not a string"},
        RdmBadLeaf{"ItemValueNegative", RDM_CUR "/0/item_configs/0/value", "\"-5\"",
                   "PayPal:1/5/3 Amazon:0/0/1", "\"value\" is not a dollar amount"},
        RdmBadLeaf{"ItemNameMissing", RDM_CUR "/0/item_configs/0/item_name", "", "PayPal:1/5/3 Amazon:0/0/1",
                   "rdm:drop item 0 of PayPal: \"item_name\" is not a string"},
        RdmBadLeaf{"ItemNotObject", RDM_CUR "/0/item_configs/1", "\"PayPal 10\"", "PayPal:1/5/3 Amazon:0/0/1",
                   "rdm:drop item 1 of PayPal: the entry is not an object"},
        RdmBadLeaf{"ConditionParamFraction", RDM_CUR "/0/item_configs/0/item_conditions/0/param", "\"2.5\"",
                   "PayPal:1/5/3 Amazon:0/0/1",
                   "rdm:drop item 0 of PayPal: a condition: \"param\" is not a whole number"},
        RdmBadLeaf{"ConditionParamPastInt", RDM_CUR "/0/item_configs/0/item_conditions/0/param",
                   "\"99999999999\"", "PayPal:1/5/3 Amazon:0/0/1",
                   "a condition: \"param\" is not a whole number"},
        RdmBadLeaf{"ConditionOpMissing", RDM_CUR "/0/item_configs/0/item_conditions/0/op", "",
                   "PayPal:1/5/3 Amazon:0/0/1", "a condition: \"op\" is not a string"},
        RdmBadLeaf{"ConditionsMissing", RDM_CUR "/0/item_configs/1/item_conditions", "",
                   "PayPal:1/5/3 Amazon:0/0/1",
                   "rdm:drop item 1 of PayPal: \"item_conditions\" is not an array"},
        RdmBadLeaf{"RateNotWhole", RDM_CUR "/0/pop_rules/0/param", "\"half\"", "PayPal:2/4/3 Amazon:0/0/1",
                   "rdm:drop pop rule 0 of PayPal: \"param\" is not a whole number"},
        RdmBadLeaf{"CooldownParamNumber", RDM_CUR "/0/pop_rules/2/param", "60", "PayPal:2/4/3 Amazon:0/0/1",
                   "rdm:drop pop rule 2 of PayPal: \"param\" is not a string"},
        RdmBadLeaf{"EventNumber", RDM_CUR "/0/pop_rules/0/event", "3", "PayPal:2/4/3 Amazon:0/0/1",
                   "rdm:drop pop rule 0 of PayPal: \"event\" is not a string"},
        RdmBadLeaf{"FixedCoinWords", RDM_CUR "/0/pop_rules/2/coin_num", "\"lots\"",
                   "PayPal:2/4/3 Amazon:0/0/1",
                   "rdm:drop pop rule 2 of PayPal: \"coin_num\" is not a decimal"},
        RdmBadLeaf{"PopRuleNameMissing", RDM_CUR "/0/pop_rules/1/name", "", "PayPal:2/4/3 Amazon:0/0/1",
                   "rdm:drop pop rule 1 of PayPal: \"name\" is not a string"},
        RdmBadLeaf{"PickConditionNull", RDM_CUR "/0/pop_rules/3/pick_condition", "null",
                   "PayPal:2/4/3 Amazon:0/0/1",
                   "rdm:drop pop rule 3 of PayPal: \"pick_condition\" is not a string"},
        RdmBadLeaf{"BracketOfTwo", RDM_CUR "/0/cash_rule/params/1/param", "\"10,0.01\"",
                   "PayPal:2/5/2 Amazon:0/0/1",
                   "rdm:drop cash rule bracket 1 of PayPal: \"param\" is not three decimals"},
        RdmBadLeaf{"BracketOfFour", RDM_CUR "/0/cash_rule/params/2/param", "\"50,0.001,0.002,9\"",
                   "PayPal:2/5/2 Amazon:0/0/1", "rdm:drop cash rule bracket 2 of PayPal"},
        RdmBadLeaf{"BracketWords", RDM_CUR "/1/cash_rule/params/0/param", "\"a,b,c\"",
                   "PayPal:2/5/3 Amazon:0/0/0", "rdm:drop cash rule bracket 0 of Amazon"},
        RdmBadLeaf{"BracketNotObject", RDM_CUR "/0/cash_rule/params/0", "7", "PayPal:2/5/2 Amazon:0/0/1",
                   "rdm:drop cash rule bracket 0 of PayPal: the entry is not an object"},
        RdmBadLeaf{"IsFloatMissing", RDM_CUR "/1/is_float", "", "PayPal:2/5/3",
                   "rdm:drop currency 1: \"is_float\" is not a string"},
        RdmBadLeaf{"IsFloatBoolean", RDM_CUR "/0/is_float", "true", "Amazon:0/0/1",
                   "rdm:drop currency 0: \"is_float\" is not a string"},
        RdmBadLeaf{"CurrencyNumber", RDM_CUR "/0/currency", "1", "Amazon:0/0/1",
                   "rdm:drop currency 0: \"currency\" is not a string"},
        RdmBadLeaf{"ItemsNotArray", RDM_CUR "/0/item_configs", "{}", "Amazon:0/0/1",
                   "rdm:drop currency 0: \"item_configs\" is not an array"},
        RdmBadLeaf{"PopRulesMissing", RDM_CUR "/1/pop_rules", "", "PayPal:2/5/3",
                   "rdm:drop currency 1: \"pop_rules\" is not an array"},
        RdmBadLeaf{"CashRuleMissing", RDM_CUR "/0/cash_rule", "", "Amazon:0/0/1",
                   "rdm:drop currency 0: \"cash_rule\" is not an object"},
        RdmBadLeaf{"CashRuleNameNumber", RDM_CUR "/1/cash_rule/name", "2", "PayPal:2/5/3",
                   "rdm:drop currency 1: \"name\" is not a string"},
        RdmBadLeaf{"CashRuleParamsMissing", RDM_CUR "/1/cash_rule/params", "", "PayPal:2/5/3",
                   "rdm:drop currency 1: \"params\" is not an array"},
        RdmBadLeaf{"CurrencyNotObject", RDM_CUR "/1", "[]", "PayPal:2/5/3",
                   "rdm:drop currency 1: the entry is not an object"},
        RdmBadLeaf{"DataMissing", "/data", "", "none", "rdm:parse json error: \"data\" is not an object"},
        RdmBadLeaf{"CurrenciesNotArray", RDM_CUR, "\"PayPal\"", "none",
                   "rdm:parse json error: \"mulit_currency\" is not an array"},
        RdmBadLeaf{"IsSuccessText", "/isSuccess", "\"true\"", "none",
                   "rdm:parse json error: \"isSuccess\" is not a boolean"},
        RdmBadLeaf{"IsSuccessMissing", "/isSuccess", "", "none",
                   "rdm:parse json error: \"isSuccess\" is not a boolean"}),
    testing_support::ByName{});
#undef RDM_CUR

TEST(RdmConfigNumbers, ReadsBracketsAndWholeNumbersStrictly) {
    // Blanks around a part are ignored, so " 10 " reads as 10.
    const auto bracket = CostTotalParam::Parse(" 10 , 0.01,0.05");
    ASSERT_TRUE(bracket);
    EXPECT_EQ(bracket->minAmount, 10);
    EXPECT_EQ(bracket->randMin, 0.01);
    EXPECT_EQ(bracket->randMax, 0.05);
    // Exactly three numbers are required. An empty part is not taken as zero, and the trailing
    // comma in "1,2,3," is refused rather than overlooked.
    for (const char* bad : {"", ",,", "1,2", "1,2,", "1,2,3,", "1,,3", "x,2,3", "1;2;3"})
        EXPECT_FALSE(CostTotalParam::Parse(bad)) << bad;
    // Outer blanks and a single sign are accepted. The last entry is the largest 32-bit int, and
    // one more is refused below instead of wrapping round.
    const std::pair<const char*, int> whole[] = {
        {"20", 20}, {" -3 ", -3}, {"+7", 7}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : whole)
        EXPECT_EQ(RdmBase::ParseInt(text), value) << text;
    // The whole text must be the number: "12abc" does not read as 12, nor "2.5" as 2, and
    // exponents, hex and thousands separators are refused.
    for (const char* bad : {"", "+", "+-5", "2.5", "1e3", "2147483648", "12abc", "0x1F", "1,000"})
        EXPECT_FALSE(RdmBase::ParseInt(bad)) << bad;
}
