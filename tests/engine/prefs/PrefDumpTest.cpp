/*
 * Fills both stores, dumps them and compares the whole text, so a change in headers, order,
 * quoting or key counts fails the test.
 */
#include "PrefTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace prefs_test;

TEST(DumpPrefs, ListsPlainValuesAndSecureNamesOnly) {
    TempDir dir;
    engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
    stores.plain->SetInt("TestLevel", 4);
    stores.plain->SetFloat("Music Volume", 0.5f);
    stores.plain->SetString("currentUser", "<user id=\"1\">\n</user>");
    stores.secure->SetLong("Coins", 987654321);
    stores.secure->SetString("or_claim_date", "secret-date-20240102");

    std::ostringstream out;
    engine::DumpPrefs(*stores.plain, *stores.secure, out);
    // Keys are expected in byte order, not in the order they were set: "Music Volume" and
    // "TestLevel" come before "currentUser" because capitals sort below lower case. Quotes and
    // newlines inside a value appear escaped.
    const std::string expected =
        fmt::format("plain prefs: {} (3 keys)\n"
                    "  \"Music Volume\" (float) = 0.5\n"
                    "  \"TestLevel\" (int) = 4\n"
                    "  \"currentUser\" (string) = \"<user id=\\\"1\\\">\\n</user>\"\n"
                    "secure prefs: {} (2 keys, values hidden)\n"
                    "  \"Coins\"\n"
                    "  \"or_claim_date\"\n",
                    stores.plain->File().string(), stores.secure->File().string());
    EXPECT_EQ(out.str(), expected);
}

} // namespace
