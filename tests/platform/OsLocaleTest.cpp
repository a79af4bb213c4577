/*
 * Checks how a system locale name is found and split into language and country codes. One table
 * feeds names straight to ParseLocaleName; the other test gives OsLocaleName a lookup over a map,
 * so the real environment of the process is neither read nor changed.
 */
#include "platform/OsLocale.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <map>

using namespace Quorvin;

namespace {

struct LocaleNameCase {
    const char* name;
    const char* text;
    const char* language;
    const char* country;
};
// GoogleTest finds this by argument type and prints the row's name in a failure message, not its
// raw bytes.
void PrintTo(const LocaleNameCase& row, std::ostream* os) {
    *os << row.name;
}

class LocaleNames : public testing::TestWithParam<LocaleNameCase> {};

// Whatever follows a dot or an at sign is dropped and the case is put right, so NL_be.utf8 gives
// nl and BE. The C and POSIX names stand for no language and leave both codes empty.
TEST_P(LocaleNames, GiveLowerCaseLanguageAndUpperCaseCountry) {
    const LocaleCodes codes = ParseLocaleName(GetParam().text);
    EXPECT_EQ(codes.language, GetParam().language);
    EXPECT_EQ(codes.country, GetParam().country);
}

INSTANTIATE_TEST_SUITE_P(Names, LocaleNames,
                         testing::Values(LocaleNameCase{"WithCodeset", "en_US.UTF-8", "en", "US"},
                                         LocaleNameCase{"WithModifier", "de_DE@euro", "de", "DE"},
                                         LocaleNameCase{"Plain", "pt_BR", "pt", "BR"},
                                         LocaleNameCase{"OddCase", "NL_be.utf8", "nl", "BE"},
                                         LocaleNameCase{"Dashed", "sr-RS", "sr", "RS"},
                                         LocaleNameCase{"LanguageOnly", "fr", "fr", ""},
                                         LocaleNameCase{"C", "C", "", ""},
                                         LocaleNameCase{"CUtf8", "C.UTF-8", "", ""},
                                         LocaleNameCase{"Posix", "POSIX", "", ""}),
                         testing_support::ByName{});

TEST(OsLocaleName, TakesTheFirstSetVariableAsTheCLibraryDoes) {
    std::map<std::string, std::string> env;
    // Holds the map by reference, so each edit below is seen by the next call. The returned
    // pointer reaches into the map's own string and is good only until that entry changes.
    const EnvironmentLookup lookup = [&env](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(OsLocaleName(lookup), std::nullopt);
    env["LANG"] = "es_MX.UTF-8";
    EXPECT_EQ(OsLocaleName(lookup), "es_MX.UTF-8");
    env["LC_MESSAGES"] = "it_IT";
    EXPECT_EQ(OsLocaleName(lookup), "it_IT");
    // Being present but empty, LC_ALL must not hide LC_MESSAGES. Once it has a value it wins over
    // both others.
    env["LC_ALL"] = "";
    EXPECT_EQ(OsLocaleName(lookup), "it_IT") << "an empty variable counts as unset";
    env["LC_ALL"] = "ja_JP";
    EXPECT_EQ(OsLocaleName(lookup), "ja_JP");
}

} // namespace
