// The counters' number formats: two decimals below the threshold, a shortened whole number from it.

#include "app/cash/CounterText.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

// The name becomes part of the test's name through ByName, so it must be unique in its suite and
// use only characters that GoogleTest accepts.
struct CashCounterTextCase {
    std::string name;
    double dollars;
    std::string shown;
};

class CashCounterText : public testing::TestWithParam<CashCounterTextCase> {};

// The threshold of one million is an argument, not a constant of the formatter, so the cases below
// hold for this value only.
TEST_P(CashCounterText, WithThePrefix) {
    EXPECT_EQ(cashCounterText(GetParam().dollars, "<size=30>$</size>", 1000000), GetParam().shown);
}

// The cases sit on both sides of the threshold: 999,999.99 is a cent short and keeps its decimals,
// while 1,000,000 is already shortened. 1234567.89 loses its fraction first, then 1.234567 million
// is shown as 1.23M.
INSTANTIATE_TEST_SUITE_P(
    Counters, CashCounterText,
    testing::Values(CashCounterTextCase{"Zero", 0, "<size=30>$</size>0.00"},
                    CashCounterTextCase{"Cents", 0.05, "<size=30>$</size>0.05"},
                    CashCounterTextCase{"JustBelowTheThreshold", 999999.99, "<size=30>$</size>999,999.99"},
                    CashCounterTextCase{"AtTheThreshold", 1000000, "<size=30>$</size>1M"},
                    CashCounterTextCase{"OneAndAHalfMillion", 1500000, "<size=30>$</size>1.5M"},
                    CashCounterTextCase{"FractionDroppedBeforeShortening", 1234567.89,
                                        "<size=30>$</size>1.23M"},
                    CashCounterTextCase{"Billions", 2500000000.0, "<size=30>$</size>2.5B"}),
    testing_support::ByName());

struct CoinCounterTextCase {
    std::string name;
    int64_t coins;
    std::string shown;
};

class CoinCounterText : public testing::TestWithParam<CoinCounterTextCase> {};

// Coins are whole numbers and stay written out up to a billion, a thousand times further than the
// dollars above.
TEST_P(CoinCounterText, WithoutPrefix) {
    EXPECT_EQ(coinCounterText(GetParam().coins, 1000000000), GetParam().shown);
}

// A negative count is below the threshold however large it is, so -1250 is written in full with
// its sign and separator.
INSTANTIATE_TEST_SUITE_P(Counters, CoinCounterText,
                         testing::Values(CoinCounterTextCase{"Few", 7, "7"},
                                         CoinCounterTextCase{"JustBelowTheThreshold", 999999999,
                                                             "999,999,999"},
                                         CoinCounterTextCase{"OneAndAHalfBillion", 1500000000, "1.5B"},
                                         CoinCounterTextCase{"Negative", -1250, "-1,250"}),
                         testing_support::ByName());

// The optional decimals of the format vanish when they are zero, so 1000 gives 1K and not 1.00K.
// Below a thousand there is no suffix.
TEST(CounterShortening, ThousandsMillionsBillionsAndSmallNumbersPlain) {
    EXPECT_EQ(shortenCurrencyAmount(999, "#,##0.##"), "999");
    EXPECT_EQ(shortenCurrencyAmount(1000, "#,##0.##"), "1K");
    EXPECT_EQ(shortenCurrencyAmount(1234567, "#,##0.##"), "1.23M");
    EXPECT_EQ(shortenCurrencyAmount(1000000000, "#,##0.##"), "1B");
}

} // namespace
