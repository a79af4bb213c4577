/*
 * Checks how numbers become text, first through FormatNumber with a single pattern, then through
 * FormatComposite, which puts arguments into numbered placeholders that may carry such a pattern.
 * Most checks are rows of input and expected text. The last test covers placeholders that cannot
 * be filled, which stay in the output and leave a warning in the log.
 */
#include "engine/text/NumberFormat.h"
#include "engine/text/CompositeFormat.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace engine;

// In a pattern, 0 forces a digit and # shows one only when needed: 2 gives "2.00" with "#,##0.#0",
// as the last 0 forces both decimals, but 350 gives "350" with "#,##0.##". Grouping has to follow
// rounding: 9999.999 rounds up to 10000.00 and so gains a comma. A percent sign multiplies by 100.
TEST(NumberFormatTest, DoublesAsTheGameWritesThem) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0, "#,##0", "0"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1,000"},
        {1234567.4, "#,##0", "1,234,567"},
        {1234567.5, "#,##0", "1,234,568"}, // half away from zero
        {-1234.5, "#,##0", "-1,235"},
        {2.75, "#,##0.##", "2.75"},
        {1.5, "#,##0.##", "1.5"},
        {350, "#,##0.##", "350"},
        {1.234567, "#,##0.##", "1.23"},
        {0.005, "#,##0.##", "0.01"},
        {0.004, "#,##0.##", "0"},
        {1.005, "#,##0.##", "1.01"}, // as written, not as the binary value 1.00499999...
        {1234.5, "#,##0.#0", "1,234.50"},
        {2, "#,##0.#0", "2.00"},
        {0.999, "#,##0.#0", "1.00"},
        {9999.999, "#,##0.#0", "10,000.00"},
        {-0.001, "#,##0.#0", "0.00"}, // no minus on a shown zero
        {0.5, "0%", "50%"},
        {7, "00", "07"},
        {0.5, "#.##", ".5"},
        {3, "'x'0' pts'", "x3 pts"},
        {1e15, "#,##0", "1,000,000,000,000,000"},
    };
    for (auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(NumberFormatTest, FloatsAndWholeNumbers) {
    EXPECT_EQ(FormatNumber(1234567 / 1e6f, "#,##0.##"), "1.23");
    EXPECT_EQ(FormatNumber(2.75f, "#,##0.##"), "2.75");
    EXPECT_EQ(FormatNumber(0.1f, "0.0000000000"), "0.1000000000"); // seven digits, not 0.1000000015
    EXPECT_EQ(FormatNumber(int64_t(1234567890123), "#,##0"), "1,234,567,890,123");
    // The smallest int64 has no positive counterpart in its type, so its sign cannot be removed by
    // plain negation.
    EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min(), "#,##0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(5, "00"), "05");
    // The sign does not count towards the two forced digits.
    EXPECT_EQ(FormatNumber(-5, "00"), "-05");
    EXPECT_EQ(FormatNumber(123, "00"), "123");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "#,##0"), "NaN");
}

// Alignment after the comma pads on the left when positive and on the right when negative. Doubled
// braces stand for one literal brace, so "{{0}}" is not a placeholder. The sum 0.1 + 0.2 is not
// exactly 0.3 in binary; without a pattern it is printed with few enough digits to hide that.
TEST(CompositeFormatTest, PlaceholdersTakeTheirArguments) {
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {FormatComposite("{0}{1:#,##0.#0}", {"$", 1234.5}), "$1,234.50"},
        {FormatComposite("{0:00}:{1:00}:{2:00}", {1, 5, 59}), "01:05:59"},
        {FormatComposite("{0}K", {1.5f}), "1.5K"},
        {FormatComposite("{1} of {0}", {"ten", 3}), "3 of ten"},
        {FormatComposite("{0:#,##0}", {int64_t(-2500)}), "-2,500"},
        {FormatComposite("[{0,4}][{0,-4}]", {7}), "[   7][7   ]"},
        {FormatComposite("{{0}} {0}", {1}), "{0} 1"},
        {FormatComposite("{0}<sprite name=\"{1}\">", {25, "coin"}), "25<sprite name=\"coin\">"},
        {FormatComposite("{0}", {0.1 + 0.2}), "0.3"},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CompositeFormatTest, BadPlaceholdersStayVisibleAndAreLogged) {
    testing_support::LogCapture log;
    // With one argument, index 1 is out of range. Only that placeholder stays as written; the good
    // one beside it is still filled.
    EXPECT_EQ(FormatComposite("{0} and {1}", {"one"}), "one and {1}");
    EXPECT_EQ(FormatComposite("{x}", {1}), "{x}");
    EXPECT_EQ(FormatComposite("open {0", {1}), "open {0");
    EXPECT_EQ(FormatComposite("{-1}", {1}), "{-1}");
    EXPECT_TRUE(log.Contains("bad placeholder", LogLevel::Warning));
}
