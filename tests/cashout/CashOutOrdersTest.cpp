// What a start finds of an order the game died on: a submitting marker with, or without, the
// order's debit in the cash journal; and the refusals that send nothing.

#include "cashout/CashOutOrders.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashTestKit.h"
#include "rdm/RdmSdkFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Quorvin;

namespace {

// One row is the content of the stores as a stopped game left them, and what the next start must
// make of it. The journal is in cents and the balance in dollars, so 1000 in the journal matches a
// balance of 10. The applied count can lag behind the journal when the game stopped between
// writing an entry and changing the balance.
struct RecoverCase {
    std::string name;
    std::vector<std::string> journal; // "cents event"
    int64_t applied;                  // the last entry the balance carries
    double balance;
    // The marker holds a number and the order's name, as in "2|paypal_10". The number is the first
    // journal entry that can be this order's debit: a debit at entry 2 counts for the marker
    // "2|paypal_10" but is too early for "3|paypal_10".
    std::string markerKey, marker;
    RdmItemStatus itemAfter;
    Rdm24hStatus cashOutAfter;
    std::string logged;
};
// GoogleTest calls this to show a failing case by its name.
void PrintTo(const RecoverCase& c, std::ostream* os) {
    *os << c.name;
}

// The folder belongs to the fixture, so it outlasts the first launch and the second one finds the
// same stores in it.
class CashOutOrdersRecover : public testing::TestWithParam<RecoverCase> {
protected:
    testing_support::TempDir dir{"cash-out-recover"};
    testing_support::LogCapture log;
};

} // namespace

// The first launch writes the stores directly and sends no order. The second one opens the same
// folder and attaches the ledger and the orders. There is no Init and no frame is run, so the
// results checked at the end come from the two attach calls alone.
TEST_P(CashOutOrdersRecover, AMarkerLeftByACrashMovesTheOrderOnOnlyWhenTheJournalHoldsItsDebit) {
    const RecoverCase& c = GetParam();
    {
        // The inner block ends this launch before the second one opens the folder, as a restart of
        // the game would.
        rdm_testing::SdkLaunch launch(dir.Path());
        engine::PrefStore& secure = launch.engine().securePrefs();
        cash_testing::WriteJournal(secure, c.journal);
        secure.SetString(c.markerKey, c.marker);
        CashOutHelper::setRdm24hStatus(secure, Currency::PayPal, Rdm24hStatus::Redeem);
        launch.engine().prefs().SetLong(CashLedger::KEY_APPLIED, c.applied);
        // The balance goes in through a manager without a ledger attached, so it adds nothing to
        // the journal written above. That lets a case set the two apart, as when the journal sums
        // to 0 and the balance is still 10.
        RdmNS::RdmAchievementManager(launch.engine().prefs())
            .AddCashWithType(RdmNS::CoinRuleType::Fixed, "PayPal", c.balance);
        // The second launch reads from the folder, so everything written here has to be there
        // before this one ends.
        launch.engine().FlushStores();
    }
    rdm_testing::SdkLaunch again(dir.Path());
    engine::PrefStore& secure = again.engine().securePrefs();
    RdmNS::RdmSdk& sdk = again.MakeSdk();
    // The ledger is attached before the orders and brings the journal and the balance into
    // agreement, even for the case that starts with them apart. A debit it has cancelled then no
    // longer counts as proof that the marked order was accepted.
    EXPECT_TRUE(CashLedger::attach(*sdk.achievementManager, secure, again.engine().prefs()).agrees());
    CashOutOrders::attach(sdk, secure);
    // The index is 1 because the item markers in the cases are stored under a key that ends in
    // PayPal1.
    EXPECT_EQ(CashOutHelper::getRdmItemStatus(secure, Currency::PayPal, 1), c.itemAfter);
    EXPECT_EQ(CashOutHelper::getRdm24hStatus(secure, Currency::PayPal), c.cashOutAfter);
    EXPECT_FALSE(secure.HasKey(c.markerKey)) << "the marker is settled either way";
    // The log line separates the two ways of settling a marker. For an order that was not sent,
    // the state alone would look the same as if nothing had been done.
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
}

// In the case of the earlier order, 2000 - 1000 leaves 1000 cents, the balance of 10, but the
// marker expects its debit from entry 3 on, so the item stays at Redeem. In the case of the
// cut-short debit, one of two entries is applied and the balance is still 10, so the debit is
// cancelled. An unreadable marker is removed and treated as an order that was not sent.
INSTANTIATE_TEST_SUITE_P(Cases, CashOutOrdersRecover,
                         testing::Values(RecoverCase{"MarkedAndNothingJournaled",
                                                     {"1000 test_cash"},
                                                     1,
                                                     10,
                                                     "rdm_item_submittingPayPal1",
                                                     "2|paypal_10",
                                                     RdmItemStatus::Redeem,
                                                     Rdm24hStatus::Redeem,
                                                     "shown as not sent"},
                                         RecoverCase{"MarkedAndTheDebitJournaled",
                                                     {"1000 test_cash", "-1000 order paypal_10"},
                                                     2,
                                                     0,
                                                     "rdm_item_submittingPayPal1",
                                                     "2|paypal_10",
                                                     RdmItemStatus::Delivery,
                                                     Rdm24hStatus::Redeem,
                                                     "was accepted before the game stopped"},
                                         RecoverCase{"ADebitBeforeTheMarkerIsAnEarlierOrder",
                                                     {"2000 test_cash", "-1000 order paypal_10"},
                                                     2,
                                                     10,
                                                     "rdm_item_submittingPayPal1",
                                                     "3|paypal_10",
                                                     RdmItemStatus::Redeem,
                                                     Rdm24hStatus::Redeem,
                                                     "shown as not sent"},
                                         RecoverCase{
                                             "TheDebitCutShortIsCancelledAndTheOrderWaitsForItsSettling",
                                             {"1000 test_cash", "-1000 order paypal_10"},
                                             1,
                                             10,
                                             "rdm_item_submittingPayPal1",
                                             "2|paypal_10",
                                             RdmItemStatus::Redeem,
                                             Rdm24hStatus::Redeem,
                                             "shown as not sent"},
                                         RecoverCase{"TheTwentyFourHourOrderAccepted",
                                                     {"337 test_cash", "-337 order AllAmount"},
                                                     2,
                                                     0,
                                                     "rdm_24h_submittingPayPal",
                                                     "2|AllAmount",
                                                     RdmItemStatus::Redeem,
                                                     Rdm24hStatus::Pending,
                                                     "was accepted before the game stopped"},
                                         RecoverCase{"AnUnreadableMarker",
                                                     {"1000 test_cash"},
                                                     1,
                                                     10,
                                                     "rdm_item_submittingPayPal1",
                                                     "garbage",
                                                     RdmItemStatus::Redeem,
                                                     Rdm24hStatus::Redeem,
                                                     "shown as not sent"}),
                         testing_support::ByName());

// Each call is set up to fail for one further reason, and the messages are compared as one list,
// so both their wording and their order count. No frame runs after the last refusals, so they must
// report before they return.
TEST(CashOutOrdersRefusal, NothingIsMarkedOrSentWhenTheOrderMayNotGo) {
    testing_support::TempDir dir{"cash-out-refuse"};
    rdm_testing::SdkLaunch launch(dir.Path());
    launch.web->answer = rdm_testing::ServerAnswering(rdm_testing::Encrypted(rdm_testing::kOpenConfig));
    engine::PrefStore& secure = launch.engine().securePrefs();
    RdmNS::RdmSdk& sdk = launch.MakeSdk();
    CashLedger::attach(*sdk.achievementManager, secure, launch.engine().prefs());
    CashOutOrders::attach(sdk, secure);
    RdmNS::RdmItem item;
    item.currency = "PayPal";
    item.name = "paypal_5";
    item.value = 5;
    std::vector<std::string> why;
    auto done = [&why](const CashOutOrders::Answer& a) {
        EXPECT_EQ(a.outcome, CashOutOrders::Outcome::NotSent);
        why.push_back(a.message);
    };
    // The SDK has not been initialised yet, which is why this order is refused before its balance
    // matters.
    EXPECT_FALSE(CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "a@b.c", "a", done));
    RdmNS::RdmApi::Init(rdm_testing::SdkTestInitInfo(), nullptr, nullptr);
    // The frames let the scripted configuration arrive and open the SDK, so the refusals from here
    // on have other reasons.
    launch.Frames(3);
    // The balance is one cent short of the $5 item.
    ASSERT_TRUE(CashLedger::credit(cash_testing::CashPays(4.99), "test_cash"));
    EXPECT_FALSE(CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "a@b.c", "a", done));
    // A price of 0 is refused although any balance would cover it, and it gets the same message as
    // a balance that is too small.
    item.value = 0;
    EXPECT_FALSE(CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "a@b.c", "a", done));
    // At $1 the balance of 4.99 is enough, so the item's state is what refuses this order.
    item.value = 1;
    CashOutHelper::setRdmItemStatus(secure, Currency::PayPal, 0, RdmItemStatus::Delivery);
    EXPECT_FALSE(CashOutOrders::submitItem(secure, Currency::PayPal, 0, item, "a@b.c", "a", done));
    // No 24-hour state has been stored, so the cash-out is not at Redeem. The next call sets that
    // state and gets as far as the missing account.
    EXPECT_FALSE(CashOutOrders::submit24h(secure, Currency::PayPal, done));
    CashOutHelper::setRdm24hStatus(secure, Currency::PayPal, Rdm24hStatus::Redeem);
    EXPECT_FALSE(CashOutOrders::submit24h(secure, Currency::PayPal, done));
    EXPECT_EQ(why, (std::vector<std::string>{"cash-out is not open", "the balance does not cover it",
                                             "the balance does not cover it", "it is ordered already",
                                             "it is not open to redeem", "no account is stored"}));
    EXPECT_FALSE(CashOutOrders::isSubmittingItem(secure, Currency::PayPal, 0));
    EXPECT_FALSE(CashOutOrders::isSubmitting24h(secure, Currency::PayPal));
    // The count covers the whole test, so it shows that none of the refused calls reached the
    // submit endpoint.
    EXPECT_EQ(launch.Requests("/submitV2_1"), 0);
}
