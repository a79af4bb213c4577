/*
 * Checks a typed key-value store laid over plain preferences, comparing what the typed calls
 * return with the raw text underneath. Names gain an RDM_ prefix there, and one extra registry
 * string lists each name with a type digit. Listing the entries depends on that registry, so its
 * order and digits are checked along with the values.
 */
#include "rdm/RdmStore.h"
#include "engine/prefs/MemoryPrefStore.h"

#include <gtest/gtest.h>

using namespace RdmNS;
using Entries = std::vector<std::pair<std::string, std::string>>;

TEST(RdmStoreTest, ADoubleIsKeptAsItsTextAndRegisteredOnce) {
    engine::MemoryPrefStore prefs;
    RdmStore store(prefs);
    EXPECT_EQ(store.GetDouble("cash_amount_PayPal", 0), 0) << "a missing entry reads as the default";
    for (int i = 0; i < 3; ++i)
        store.SetDouble("cash_amount_PayPal", store.GetDouble("cash_amount_PayPal") + 0.3);
    // In doubles 0.3 + 0.3 + 0.3 is 0.8999999999999999, not 0.9. The text must keep enough digits
    // for the next read to return the same value.
    EXPECT_EQ(prefs.GetString("RDM_cash_amount_PayPal"), "0.8999999999999999");
    EXPECT_EQ(store.GetDouble("cash_amount_PayPal"), 0.3 + 0.3 + 0.3);
    EXPECT_EQ(prefs.GetString(RdmStore::ALL_KEYS), "RDM_cash_amount_PayPal#4,");
}

TEST(RdmStoreTest, ListsEveryEntryByItsTypeInTheOrderFirstWritten) {
    engine::MemoryPrefStore prefs;
    RdmStore store(prefs);
    store.SetInt("show_ad_number", 12);
    store.SetString("last_date", "2026-12-30");
    // The float is written as the shortest text for a float, 0.1. Widened to double first it would
    // read 0.10000000149011612.
    store.SetFloat("ratio", 0.1f);
    store.SetDouble("cash_amount_Amazon", 2.5);
    // Writing a known name again changes its value to 13 but leaves its registry entry single and
    // in first place.
    store.SetInt("show_ad_number", 13);
    store.SetString("review_ids", ",r1,r2");
    EXPECT_EQ(prefs.GetString(RdmStore::ALL_KEYS),
              "RDM_show_ad_number#1,RDM_last_date#2,RDM_ratio#3,RDM_cash_amount_Amazon#4,RDM_review_ids#2,");
    EXPECT_EQ(store.AllEntries(), (Entries{{"RDM_show_ad_number", "13"},
                                           {"RDM_last_date", "2026-12-30"},
                                           {"RDM_ratio", "0.1"},
                                           {"RDM_cash_amount_Amazon", "2.5"},
                                           {"RDM_review_ids", ",r1,r2"}}));
    EXPECT_EQ(store.GetString("last_date", "0000-00-00"), "2026-12-30");
    EXPECT_EQ(store.GetString("never", "0000-00-00"), "0000-00-00");
}

TEST(RdmStoreTest, ReadsAHandEditedLedgerWithoutTrustingIt) {
    engine::MemoryPrefStore prefs;
    prefs.SetString("RDM_cash_amount_PayPal", "lots");
    prefs.SetString("RDM_rand_cash_amount_PayPal", "");
    // A registered double that was deleted lists as "0"; entries the SDK never writes are skipped.
    prefs.SetString(RdmStore::ALL_KEYS, "RDM_gone#4,garbage,RDM_x#9,RDM_cash_amount_PayPal#4,");
    RdmStore store(prefs);
    // Text that is no number gives the caller's default, as does the empty text below.
    EXPECT_EQ(store.GetDouble("cash_amount_PayPal", 1.5), 1.5);
    EXPECT_EQ(store.GetDouble("rand_cash_amount_PayPal", 2.5), 2.5);
    EXPECT_EQ(store.AllEntries(), (Entries{{"RDM_gone", "0"}, {"RDM_cash_amount_PayPal", "lots"}}));
}
