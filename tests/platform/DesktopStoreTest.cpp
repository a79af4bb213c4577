/*
 * Checks the desktop store's purchase path: an order is written to the pending list when it is
 * paid, the credit callback hands over the goods, and the order is then removed and reported as
 * completed. The fixture keeps its credit counts in the same secure store, so a restart shows
 * whether the credit and the removal reached the disk together. One mode completes a purchase at
 * once, the other asks first through a confirm callback whose answers the tests keep and give
 * later.
 */
#include "platform/DesktopStore.h"

#include "engine/prefs/PrefStores.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A store over a real secure store in a temporary folder. The "game" writes its credit as a
// count per product under "given:<product>", beside the store's own keys, as the coins are.
class StoreFixture : public ::testing::Test {
protected:
    testing_support::TempDir dir{"store"};
    // Declared before the store, which works on the secure store inside it, so the store is
    // destroyed first.
    engine::PrefStores stores = engine::OpenPrefStores(dir.Path());
    std::shared_ptr<DesktopStore> store;
    std::vector<std::string> completed;
    std::vector<std::function<void(bool)>> questions;

    void Make(StoreMode mode, bool withCredit = true) {
        store = std::make_shared<DesktopStore>(*stores.secure, mode);
        // Without a credit callback a purchase stops after payment and its order stays pending,
        // which is how a test imitates a crash between the two steps.
        if (withCredit)
            store->SetCredit([this](const StoreOrder& order) {
                const std::string key = "given:" + order.product;
                // A count instead of a flag, so an order credited twice reads 2 and fails the
                // checks. Nothing is flushed here; that is left to the store.
                stores.secure->SetInt(key, stores.secure->GetInt(key) + 1);
                return true;
            });
        store->SetCompleted([this](const StoreOrder& order) { completed.push_back(order.product); });
        store->SetConfirm([this](const StoreProduct&, std::function<void(bool)> answer) {
            questions.push_back(std::move(answer));
        });
    }
    // The game dies: only what was flushed is read by the next start.
    void Restart(StoreMode mode, bool withCredit = true) {
        // The order matters: the store goes before the preferences it refers to, and the old
        // preferences are released before the same folder is opened again.
        store.reset();
        stores = {};
        stores = engine::OpenPrefStores(dir.Path());
        // Cleared so that a later check sees only what the new start delivers.
        completed.clear();
        Make(mode, withCredit);
    }
    int Given(const std::string& product) const { return stores.secure->GetInt("given:" + product); }
};

TEST_F(StoreFixture, ADevelopmentPurchaseIsPaidCreditedAndReportedAtOnceAndSurvivesARestart) {
    Make(StoreMode::CompleteAtOnce);
    EXPECT_EQ(store->Purchase("lotusgem.2m5"), PurchaseStart::Completed);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(completed, std::vector<std::string>{"lotusgem.2m5"});
    EXPECT_TRUE(store->PendingOrders().empty());
    Restart(StoreMode::CompleteAtOnce);
    EXPECT_EQ(Given("lotusgem.2m5"), 1) << "the credit was flushed with the order's removal";
    // The order left the list when it was credited, so delivering again must neither raise the
    // count nor report it a second time.
    store->DeliverPending();
    EXPECT_EQ(Given("lotusgem.2m5"), 1);
    EXPECT_TRUE(completed.empty());
}

TEST_F(StoreFixture, AProductTheStoreDoesNotSellBuysNothing) {
    Make(StoreMode::CompleteAtOnce);
    testing_support::LogCapture log;
    // An empty id, an id not on sale, and one that differs from a sold id only in letter case: ids
    // are matched exactly.
    for (const char* id : {"", "lotusgem.1m", "LOTUSGEM.500K"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(store->Purchase(id), PurchaseStart::Unknown);
    }
    EXPECT_TRUE(completed.empty());
    // The key is absent altogether, so a refused purchase does not even write an empty list.
    EXPECT_FALSE(stores.secure->HasKey(DesktopStore::KEY_PENDING));
    EXPECT_TRUE(log.Contains("no product \"lotusgem.1m\" is sold"));
}

TEST_F(StoreFixture, AReleasePurchaseWaitsForItsAnswerTakesOneAtATimeAndPaysOnce) {
    Make(StoreMode::AskFirst);
    EXPECT_EQ(store->Purchase("lotusgem.500k"), PurchaseStart::Asked);
    EXPECT_TRUE(store->busy());
    EXPECT_EQ(store->Purchase("lotusgem.10m"), PurchaseStart::Busy);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Given("lotusgem.500k"), 0) << "nothing before the answer";
    questions[0](true);
    // The answer callback can be called more than once, and only the first call counts. Without
    // that rule the count below would be 2.
    questions[0](true); // a second Buy on the same sheet
    EXPECT_EQ(Given("lotusgem.500k"), 1);
    EXPECT_EQ(completed, std::vector<std::string>{"lotusgem.500k"});
    EXPECT_FALSE(store->busy());

    // Cancelled: nothing paid, and the next purchase may be asked.
    EXPECT_EQ(store->Purchase("lotusgem.10m"), PurchaseStart::Asked);
    // This is the second question, because the purchase refused as Busy above asked none.
    questions[1](false);
    EXPECT_EQ(Given("lotusgem.10m"), 0);
    EXPECT_FALSE(store->busy());
    EXPECT_TRUE(store->PendingOrders().empty());
}

TEST_F(StoreFixture, AnOrderPaidButNeverCreditedIsCreditedOnceAtTheNextStart) {
    // The game died between payment and credit: the order is on disk, the credit is not.
    Make(StoreMode::CompleteAtOnce, /*withCredit=*/false);
    store->Purchase("lotusgem.5m");
    store->Purchase("lotusgem.no_ads");
    Restart(StoreMode::CompleteAtOnce);
    ASSERT_EQ(store->PendingOrders().size(), 2u);
    // Two orders must stay apart by id, even when they are made one right after the other.
    EXPECT_NE(store->PendingOrders()[0].id, store->PendingOrders()[1].id);
    store->DeliverPending();
    EXPECT_EQ(Given("lotusgem.5m"), 1);
    EXPECT_EQ(Given("lotusgem.no_ads"), 1);
    // Delivery follows the order of purchase.
    EXPECT_EQ(completed, (std::vector<std::string>{"lotusgem.5m", "lotusgem.no_ads"}));
    Restart(StoreMode::CompleteAtOnce);
    store->DeliverPending();
    EXPECT_EQ(Given("lotusgem.5m"), 1) << "credited once, not at every start";
    EXPECT_TRUE(completed.empty());
}

TEST_F(StoreFixture, AnAnswerAfterTheStoreHasGoneIsDropped) {
    Make(StoreMode::AskFirst);
    store->Purchase("lotusgem.500k");
    // The fixture held the store, while the answer callback lives on in questions. The callback
    // must not keep the store alive, or the late answer would still pay and credit.
    store.reset();
    questions[0](true);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Given("lotusgem.500k"), 0);
}

TEST_F(StoreFixture, ReleaseWithoutAConfirmationDialogBuysNothing) {
    // Built by hand because Make always sets a confirm callback. With none there is nobody to ask,
    // so the purchase is refused instead of being treated as a yes.
    store = std::make_shared<DesktopStore>(*stores.secure, StoreMode::AskFirst);
    testing_support::LogCapture log;
    EXPECT_EQ(store->Purchase("lotusgem.500k"), PurchaseStart::Unavailable);
    EXPECT_TRUE(store->PendingOrders().empty());
}

TEST_F(StoreFixture, APendingListThatDoesNotReadKeepsItsGoodLines) {
    // A line is a numeric id, a space and a product. Three lines fail: one has no product field,
    // one has an id that is not a number, and one has an empty product. Orders 7 and 9 are
    // delivered around them.
    stores.secure->SetString(DesktopStore::KEY_PENDING,
                             "7 lotusgem.500k\nbroken\nx lotusgem.5m\n8 \n9 lotusgem.10m\n");
    Make(StoreMode::CompleteAtOnce);
    testing_support::LogCapture log;
    store->DeliverPending();
    EXPECT_EQ(completed, (std::vector<std::string>{"lotusgem.500k", "lotusgem.10m"}));
    EXPECT_TRUE(log.Contains("a pending order does not read"));
    EXPECT_TRUE(store->PendingOrders().empty());
}

} // namespace
