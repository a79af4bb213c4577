// The account an order is paid to: what is accepted, what is refused and with which toast, that
// characters (not bytes) are counted, and that logs never see the whole account.

#include "cashout/PayoutAccount.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <string>

using Quorvin::PayoutAccount;
using Check = PayoutAccount::Check;

namespace {

struct AccountCase {
    const char* name;
    std::string account;
    std::string confirmation;
    Check expected;
};

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

class Accounts : public ::testing::TestWithParam<AccountCase> {};

TEST_P(Accounts, AreCheckedAsTyped) {
    const AccountCase& c = GetParam();
    EXPECT_EQ(PayoutAccount::check(c.account, c.confirmation), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Accounts,
    ::testing::Values(
        AccountCase{"TwoCharactersAreTooFew", "ab", "ab", Check::Invalid},
        AccountCase{"EmptyIsTooFew", "", "", Check::Invalid},
        AccountCase{"ThreeCharactersWithNoEmailFormatAreEnough", "abc", "abc", Check::Accepted},
        AccountCase{"AConfirmationOneLetterOff", "abc", "abd", Check::NotConfirmed},
        AccountCase{"TheConfirmationComparesCase", "Player@Mail.com", "player@mail.com", Check::NotConfirmed},
        AccountCase{"ASpaceTypedIsKeptAndMustBeConfirmed", "abc ", "abc", Check::NotConfirmed},
        AccountCase{"ASpaceTypedTwiceIsAccepted", " abc ", " abc ", Check::Accepted},
        AccountCase{"AnEmailAddress", "player@mail.com", "player@mail.com", Check::Accepted},
        // Two characters of two bytes each: four bytes, still too few characters.
        AccountCase{"TwoAccentedLettersAreTwoCharacters", "\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9",
                    Check::Invalid},
        AccountCase{"ThreeAccentedLettersAreEnough", "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9",
                    Check::Accepted},
        AccountCase{"AnEmojiAccount", "\xF0\x9F\x98\x80@x", "\xF0\x9F\x98\x80@x", Check::Accepted},
        AccountCase{"ALineBreak", "abc\ndef", "abc\ndef", Check::Invalid},
        AccountCase{"ATab", "abc\tdef", "abc\tdef", Check::Invalid},
        AccountCase{"ANulByte", std::string("abc\0def", 7), std::string("abc\0def", 7), Check::Invalid},
        AccountCase{"ADelete", "abc\x7F", "abc\x7F", Check::Invalid},
        AccountCase{"AC1Control", "abc\xC2\x85", "abc\xC2\x85", Check::Invalid},
        AccountCase{"ACutSequence", "abc\xC3", "abc\xC3", Check::Invalid},
        AccountCase{"AnOverlongSlash", "abc\xC0\xAF", "abc\xC0\xAF", Check::Invalid},
        AccountCase{"ASurrogate", "abc\xED\xA0\x80", "abc\xED\xA0\x80", Check::Invalid},
        AccountCase{"PastTheLastCodePoint", "abc\xF4\x90\x80\x80", "abc\xF4\x90\x80\x80", Check::Invalid},
        AccountCase{"The254thCharacterIsTheLast", Repeat("a", 254), Repeat("a", 254), Check::Accepted},
        AccountCase{"A255thCharacterIsTooMany", Repeat("a", 255), Repeat("a", 255), Check::Invalid},
        // 254 characters of two bytes: 508 bytes, counted as 254.
        AccountCase{"TheCapCountsCharactersNotBytes", Repeat("\xC3\xA9", 254), Repeat("\xC3\xA9", 254),
                    Check::Accepted},
        AccountCase{"A255thAccentedCharacter", Repeat("\xC3\xA9", 255), Repeat("\xC3\xA9", 255),
                    Check::Invalid},
        // The length is judged first: a short account is invalid even when the confirmation differs.
        AccountCase{"ShortAndUnconfirmedIsInvalid", "ab", "xy", Check::Invalid}),
    testing_support::ByName());

TEST(PayoutAccountToast, EachRefusalHasItsWordsAndAnAcceptanceNone) {
    EXPECT_EQ(PayoutAccount::toastFor(Check::Invalid), "Please input a valid account");
    EXPECT_EQ(PayoutAccount::toastFor(Check::NotConfirmed), "The confirmation account is not correct");
    EXPECT_TRUE(PayoutAccount::toastFor(Check::Accepted).empty());
}

TEST(PayoutAccountMask, LogsShowTheFirstCharactersAndTheLengthOnly) {
    EXPECT_EQ(PayoutAccount::masked("player@mail.com"), "pl***(15 characters)");
    EXPECT_EQ(PayoutAccount::masked("abc"), "a***(3 characters)");
    EXPECT_EQ(PayoutAccount::masked(""), "***(0 characters)");
    EXPECT_EQ(PayoutAccount::masked("\xC3\xA9t\xC3\xA9@x.fr"), "\xC3\xA9t***(8 characters)");
    EXPECT_EQ(PayoutAccount::masked("\nabcdef"), "?a***(7 characters)");
    EXPECT_EQ(PayoutAccount::masked("ab\xC3"), "(unreadable, 3 bytes)");
    EXPECT_EQ(PayoutAccount::characterCount("\xF0\x9F\x98\x80x"), 2u);
    EXPECT_FALSE(PayoutAccount::characterCount("\xE2\x82").has_value());
}

} // namespace
