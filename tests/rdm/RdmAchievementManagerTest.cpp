/*
 * Checks the reward ledger against an in-memory preference store, reading results both through the
 * ledger and as the raw stored keys. The stored names and formats are pinned as well as the sums,
 * so a change to either shows up here.
 */
#include "rdm/RdmAchievementManager.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "platform/SimpleSDK.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace RdmNS;

TEST(RdmAchievementManagerTest, ARandomRewardFillsBothPartsAndAPayoutEmptiesTheRandomPartFirst) {
    engine::MemoryPrefStore prefs;
    RdmAchievementManager ledger(prefs);
    ledger.AddCashWithType(CoinRuleType::Fixed, "PayPal", 4);
    ledger.AddCashWithType(CoinRuleType::Rand, "PayPal", 3);
    EXPECT_EQ(ledger.GetCash("PayPal"), 7);
    EXPECT_EQ(ledger.GetRandCash("PayPal"), 3);
    EXPECT_EQ(ledger.GetCash("Amazon"), 0) << "currencies have balances of their own";
    // An accepted order for 5 on a balance of 7 whose random part is 3.
    ledger.SubCash("PayPal", 5);
    // The payout of 5 takes the whole random part of 3 first and the other 2 from the fixed 4,
    // which leaves 2.
    EXPECT_EQ(ledger.GetCash("PayPal"), 2);
    EXPECT_EQ(ledger.GetRandCash("PayPal"), 0);
    EXPECT_EQ(prefs.GetString("RDM_cash_amount_PayPal"), "2");
}

TEST(RdmAchievementManagerTest, CountsVideosAndOrderIds) {
    engine::MemoryPrefStore prefs;
    RdmAchievementManager ledger(prefs);
    EXPECT_EQ(ledger.GetShowAdNumber(), 0);
    ledger.IncShowAdNumber();
    ledger.IncShowAdNumber();
    EXPECT_EQ(ledger.GetShowAdNumber(), 2);
    ledger.SaveReviewID("r-1");
    ledger.SaveReviewID("r-2");
    EXPECT_EQ(prefs.GetString("RDM_review_ids"), ",r-1,r-2");
    // Each key is listed once, in the order of its first write, although both were written twice.
    EXPECT_EQ(prefs.GetString(RdmStore::ALL_KEYS), "RDM_show_ad_number#1,RDM_review_ids#2,");
}

TEST(RdmAchievementManagerTest, CountsEachNewServerDateOnce) {
    testing_support::LogCapture log;
    // This flag is shared by the whole process, so the last line of the test sets it back. The
    // checks between are EXPECTs, which do not return early, so that line is reached.
    SimpleSDKBase::debug = true;
    engine::MemoryPrefStore prefs;
    RdmAchievementManager ledger(prefs);
    ledger.CountActiveDay("2026-12-30");
    EXPECT_EQ(prefs.GetInt("RDM_active_day"), 1);
    EXPECT_EQ(prefs.GetString("RDM_last_date"), "2026-12-30");
    ledger.CountActiveDay("2026-12-30");
    EXPECT_EQ(prefs.GetInt("RDM_active_day"), 1);
    EXPECT_FALSE(log.Contains("date has updated"));
    ledger.CountActiveDay("2026-12-31");
    ledger.CountActiveDay("2027-01-01");
    EXPECT_EQ(prefs.GetInt("RDM_active_day"), 3);
    EXPECT_EQ(prefs.GetString("RDM_last_date"), "2027-01-01");
    // The first date has nothing to replace and logs nothing, so three counted days give two
    // messages.
    EXPECT_EQ(log.Occurrences("rdm:date has updated and reset some achieve"), 2);
    SimpleSDKBase::debug = false;
}
