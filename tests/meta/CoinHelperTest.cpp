/*
 * Checks the coin balance in memory and on disk together. CoinHelper keeps it in a static, so the
 * fixture loads it from the secure store of a temporary directory before a test and zeroes it
 * afterwards. The tests change the balance, then drop the open stores without a save and open the
 * directory again, so that only what was flushed by then counts. Plain updates have to be durable
 * at once, while those made WithLevel wait for the next flush.
 */
#include "meta/CoinHelper.h"
#include "engine/prefs/PrefStores.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace {

using Quorvin::CoinFlush;
using Quorvin::CoinHelper;

constexpr int64_t kMaxCoins = std::numeric_limits<int64_t>::max();
// The one delta whose negation does not fit in int64_t, so a spend check that negates the delta
// would overflow on it.
constexpr int64_t kMinDelta = std::numeric_limits<int64_t>::min();

// The balance as a fresh start of the game reads it back from disk.
int64_t coinsOnDisk(const std::filesystem::path& dir) {
    engine::PrefStores reopened = engine::OpenPrefStores(dir);
    // The fallback of -1 is a balance no test expects, so a key that never reached the disk cannot
    // pass for zero coins.
    return reopened.secure->GetLong(CoinHelper::KEY_COINS, -1);
}

class CoinBalance : public ::testing::Test {
protected:
    void SetUp() override {
        stores_ = engine::OpenPrefStores(dir_.Path());
        CoinHelper::initCoins(*stores_.secure);
    }
    void TearDown() override { CoinHelper::coins = 0; }
    // The game dies here: whatever was not flushed is gone.
    int64_t crashAndReadBack() {
        // Lets go of the open stores before the directory is opened a second time. Nothing may
        // call secure() after this.
        stores_ = {};
        return coinsOnDisk(dir_.Path());
    }
    engine::PrefStore& secure() { return *stores_.secure; }

    // Declared before stores_ so that the stores are destroyed first, while their directory still
    // exists.
    testing_support::TempDir dir_{"coins"};
    engine::PrefStores stores_;
};

struct CoinStep {
    const char* name;
    int64_t start;
    int64_t delta;
    int64_t after;
    bool applied;
};
// GoogleTest finds this by overload and prints a failing row by its name instead of its raw bytes.
void PrintTo(const CoinStep& row, std::ostream* os) {
    *os << row.name;
}

class CoinUpdate : public CoinBalance, public ::testing::WithParamInterface<CoinStep> {};

TEST_P(CoinUpdate, ChangesTheBalanceAndFlushesAtOnceOutsideALevel) {
    const CoinStep& step = GetParam();
    CoinHelper::setCoins(secure(), step.start);
    EXPECT_EQ(CoinHelper::update(secure(), step.delta), step.applied);
    EXPECT_EQ(CoinHelper::coins, step.after);
    // For a refused spend this reads back the start value, which setCoins had already made
    // durable.
    EXPECT_EQ(crashAndReadBack(), step.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoinUpdate,
    ::testing::Values(CoinStep{"credit", 10, 1250, 1260, true},
                      CoinStep{"zero_changes_nothing", 7, 0, 7, true},
                      CoinStep{"spend_within_balance", 50, -50, 0, true},
                      CoinStep{"spend_beyond_balance_refused", 49, -50, 49, false},
                      CoinStep{"spend_from_empty_refused", 0, -1, 0, false},
                      CoinStep{"most_negative_spend_refused", 100, kMinDelta, 100, false},
                      CoinStep{"exchange_of_exactly_the_balance", 100000000, -100000000, 0, true},
                      CoinStep{"credit_saturates", kMaxCoins - 5, 10, kMaxCoins, true},
                      CoinStep{"credit_at_the_top_stays", kMaxCoins, kMaxCoins, kMaxCoins, true}),
    testing_support::ByName{});

TEST_F(CoinBalance, LevelCoinsReachTheDiskOnlyWithTheLevelsFlush) {
    CoinHelper::setCoins(secure(), 100);
    EXPECT_TRUE(CoinHelper::update(secure(), 1250, CoinFlush::WithLevel));
    EXPECT_TRUE(CoinHelper::update(secure(), -50, CoinFlush::WithLevel));
    EXPECT_EQ(CoinHelper::coins, 1300);
    // A purchase credited during the level flushes the level's coins with it.
    EXPECT_TRUE(CoinHelper::update(secure(), 500000));
    // The disk holds 100 + 1250 - 50 + 500000 = 501300 by now; these 7 coins stay in memory and
    // are lost in the crash.
    EXPECT_TRUE(CoinHelper::update(secure(), 7, CoinFlush::WithLevel));
    EXPECT_EQ(crashAndReadBack(), 501300);
}

TEST_F(CoinBalance, LevelCoinsFlushedAtTheLevelsEndSurviveACrash) {
    EXPECT_TRUE(CoinHelper::update(secure(), 1250, CoinFlush::WithLevel));
    secure().Flush();
    EXPECT_EQ(crashAndReadBack(), 1250);
}

TEST_F(CoinBalance, SetCoinsIsDurableAndNeverNegative) {
    CoinHelper::setCoins(secure(), 42);
    EXPECT_EQ(coinsOnDisk(dir_.Path()), 42);
    CoinHelper::setCoins(secure(), -5);
    EXPECT_EQ(CoinHelper::coins, 0);
    EXPECT_EQ(crashAndReadBack(), 0);
}

TEST_F(CoinBalance, InitReadsTheStoredBalanceAndANegativeOneAsZero) {
    secure().SetLong(CoinHelper::KEY_COINS, 2750000);
    // Cleared so that the next check can pass only if initCoins really reads the store.
    CoinHelper::coins = 0;
    CoinHelper::initCoins(secure());
    EXPECT_EQ(CoinHelper::coins, 2750000);
    secure().SetLong(CoinHelper::KEY_COINS, -3);
    CoinHelper::initCoins(secure());
    EXPECT_EQ(CoinHelper::coins, 0);
    EXPECT_FALSE(CoinHelper::update(secure(), -1));
}

TEST_F(CoinBalance, MissingKeyIsAnEmptyBalance) {
    // A stale balance that initCoins has to overwrite even though the key is missing.
    CoinHelper::coins = 99;
    CoinHelper::initCoins(secure());
    EXPECT_EQ(CoinHelper::coins, 0);
}

} // namespace
