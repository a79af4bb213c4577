/*
 * Checks that the bought state of the no-ads purchase is read from the secure store and outlives a
 * crash. init turns the stored integer into the static flag, and setPurchasedNoAds has to reach
 * the disk without a separate save. The flag is shared by the whole process, so the tests put it
 * back to false when they end.
 */
#include "meta/IAPHelper.h"
#include "engine/prefs/PrefStores.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

using Quorvin::IAPHelper;

struct StoredFlag {
    const char* name;
    std::optional<int32_t> stored;
    bool purchased;
};
void PrintTo(const StoredFlag& row, std::ostream* os) {
    *os << row.name;
}

class NoAdsFlag : public ::testing::TestWithParam<StoredFlag> {
protected:
    void TearDown() override { IAPHelper::isPurchasedNoAds = false; }
    testing_support::TempDir dir_{"noads"};
};

TEST_P(NoAdsFlag, AnyStoredValueAboveZeroMeansBought) {
    const StoredFlag& row = GetParam();
    engine::PrefStores stores = engine::OpenPrefStores(dir_.Path());
    // The row without a value writes nothing, so init meets a missing key.
    if (row.stored) stores.secure->SetInt(IAPHelper::KEY_PURCHASED_NO_ADS, *row.stored);
    // Starts at the opposite of the expected answer, so init must write the flag for false as well
    // as for true.
    IAPHelper::isPurchasedNoAds = !row.purchased;
    IAPHelper::init(*stores.secure);
    EXPECT_EQ(IAPHelper::isPurchasedNoAds, row.purchased);
}

INSTANTIATE_TEST_SUITE_P(Table, NoAdsFlag,
                         ::testing::Values(StoredFlag{"missing", {}, false}, StoredFlag{"zero", 0, false},
                                           StoredFlag{"negative", -1, false}, StoredFlag{"one", 1, true},
                                           StoredFlag{"five", 5, true}),
                         testing_support::ByName{});

TEST(NoAdsPurchase, SurvivesACrashRightAfterIt) {
    testing_support::TempDir dir{"noads"};
    {
        engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
        IAPHelper::setPurchasedNoAds(*stores.secure);
        EXPECT_TRUE(IAPHelper::isPurchasedNoAds);
    } // gone without a save of its own
    // Clears what the purchase left in memory, so the last check can only see the value from disk.
    IAPHelper::isPurchasedNoAds = false;
    engine::PrefStores reopened = engine::OpenPrefStores(dir.Path());
    IAPHelper::init(*reopened.secure);
    EXPECT_TRUE(IAPHelper::isPurchasedNoAds);
    IAPHelper::isPurchasedNoAds = false;
}

} // namespace
