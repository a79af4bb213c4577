/*
 * Tests of the shop's fixed tables: coin packs, booster prices and the offers that exchange coins.
 * Lookups are made by product id or booster type and return an empty optional when nothing
 * matches. The price tests set the static balance in CoinHelper to just below and exactly at a
 * price, since the balance is what canAfford and update compare with.
 */
#include "engine/prefs/MemoryPrefStore.h"
#include "meta/BoosterHelper.h"
#include "meta/CoinHelper.h"
#include "meta/CoinPack.h"
#include "meta/ExchangeCoinInfo.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace Quorvin;

struct PackLookup {
    const char* name;
    const char* pid;
    // Empty when the id must not be found.
    std::optional<int64_t> amount;
};
void PrintTo(const PackLookup& row, std::ostream* os) {
    *os << row.name;
}

class CoinPackLookup : public ::testing::TestWithParam<PackLookup> {};

// Whether a pack was found is settled first, so the fields are read only when there is one. The id
// and currency are checked too, so a match on the wrong row would show.
TEST_P(CoinPackLookup, FindsOnlyThePaidPackOfThatProduct) {
    const PackLookup& row = GetParam();
    std::optional<CoinPack> pack = findCoinPack(row.pid);
    ASSERT_EQ(pack.has_value(), row.amount.has_value());
    if (!pack) return;
    EXPECT_EQ(pack->amount, *row.amount);
    EXPECT_EQ(pack->pid, row.pid);
    EXPECT_EQ(pack->currency, Currency::IAP);
}

// The amounts can't be worked out from the ids: 2m5 gives 2750000 coins and 10m gives 13000000.
// The free pack has an empty id, so looking up an empty id must find nothing rather than that
// pack.
INSTANTIATE_TEST_SUITE_P(Table, CoinPackLookup,
                         ::testing::Values(PackLookup{"pack_2m5", "lotusgem.2m5", 2750000},
                                           PackLookup{"pack_10m", "lotusgem.10m", 13000000},
                                           PackLookup{"no_ads_is_not_a_pack", "lotusgem.no_ads", {}},
                                           PackLookup{"unknown_id", "lotusgem.1b", {}},
                                           PackLookup{"free_packs_empty_id", "", {}}),
                         testing_support::ByName{});

// The advert pack comes first and has no product id, since nothing is bought for it.
TEST(CoinPackTable, FirstPackIsTheFreeAdvertPack) {
    EXPECT_EQ(kCoinPacks.front().currency, Currency::Ad);
    EXPECT_EQ(kCoinPacks.front().amount, 50);
    EXPECT_TRUE(kCoinPacks.front().pid.empty());
}

struct BoosterCase {
    const char* name;
    BoosterType type;
    int32_t price;
};
void PrintTo(const BoosterCase& row, std::ostream* os) {
    *os << row.name;
}

class BoosterPrices : public ::testing::TestWithParam<BoosterCase> {
protected:
    // The balance is static and would carry over into later tests, so it goes back to zero.
    void TearDown() override { CoinHelper::coins = 0; }
};

// The limit is inclusive. For the glove at 50, a balance of 49 is too little and 50 is enough.
TEST_P(BoosterPrices, AffordableFromExactlyThePrice) {
    const BoosterCase& row = GetParam();
    std::optional<BoosterInfo> info = BoosterHelper::findBooster(row.type);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, row.type);
    EXPECT_EQ(info->price, row.price);
    CoinHelper::coins = row.price - 1;
    EXPECT_FALSE(BoosterHelper::canAfford(*info));
    CoinHelper::coins = row.price;
    EXPECT_TRUE(BoosterHelper::canAfford(*info));
}

INSTANTIATE_TEST_SUITE_P(Table, BoosterPrices,
                         ::testing::Values(BoosterCase{"glove", BoosterType::Glove, 50},
                                           BoosterCase{"tornado", BoosterType::Tornado, 100},
                                           BoosterCase{"firework", BoosterType::Firework, 150}),
                         testing_support::ByName{});

// The value 7 is not in the table, so the lookup must return empty and not some default price.
TEST(BoosterLookup, UnknownTypeHasNoPrice) {
    EXPECT_FALSE(BoosterHelper::findBooster(static_cast<BoosterType>(7)));
}

// A payment that exceeds the balance is refused whole: update returns false and leaves the coins
// as they were. With exactly the right amount it succeeds and leaves 0.
TEST(CoinExchange, EachOfferTakesExactlyItsCoinsAndNeverMore) {
    engine::MemoryPrefStore secure;
    for (const ExchangeCoinInfo& offer : listExchangeCoin) {
        CoinHelper::setCoins(secure, offer.fromCoinAmount - 1);
        EXPECT_FALSE(CoinHelper::update(secure, -offer.fromCoinAmount)) << offer.rdmEventName;
        EXPECT_EQ(CoinHelper::coins, offer.fromCoinAmount - 1);
        CoinHelper::setCoins(secure, offer.fromCoinAmount);
        EXPECT_TRUE(CoinHelper::update(secure, -offer.fromCoinAmount)) << offer.rdmEventName;
        EXPECT_EQ(CoinHelper::coins, 0);
    }
    // The first two offers must pay out in different currencies.
    EXPECT_NE(listExchangeCoin[0].currency, listExchangeCoin[1].currency);
}

} // namespace
