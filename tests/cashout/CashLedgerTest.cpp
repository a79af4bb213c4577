// The cash journal over the SDK's real ledger and the real stores of a temporary folder: every
// credit and debit journaled before its balance, the refusals, and the start's check of the
// balances against the journal, with a change cut short by a crash between the two stores.

#include "cashout/CashLedger.h"
#include "cashout/CashOutClock.h"
#include "cashout/CashTestKit.h"
#include "rdm/RdmSdkFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace Quorvin;
using RdmNS::CanShowResult;
using RdmNS::CoinRuleType;

namespace {

// Runs launches one after another on the same temporary folder, so that what one leaves in the
// stores is what the next one's check reads. The journal is kept in securePrefs, in whole cents,
// while the balances and the number of the last applied entry are in prefs, which is how the two
// can come apart. Credits go through CashLedger::credit and debits through SubCash, and both pass
// the beforeCashChange hook that writes the journal. The clock is fixed here so that the text of
// an entry can be compared whole.
constexpr auto kLedgerNow = CashOutClock::TimePoint(std::chrono::seconds(1'798'761'600)); // 2027-01-01

class CashLedgerTest : public testing::Test {
protected:
    void SetUp() override {
        // The clock is shared by the whole process, so TearDown has to take this one out again.
        CashOutClock::set([] { return kLedgerNow; });
    }
    void TearDown() override { CashOutClock::set(nullptr); }

    // A launch whose SDK is open (so cash events may pay) with the journal attached.
    RdmNS::RdmAchievementManager& Open(rdm_testing::SdkLaunch& launch) {
        // The answer must be in place before Init, which starts the opening of the SDK.
        launch.web->answer = rdm_testing::ServerAnswering(rdm_testing::Encrypted(rdm_testing::kOpenConfig));
        RdmNS::RdmSdk& sdk = launch.MakeSdk();
        // Attached before Init, so the hook is there before the SDK is open and cash can be paid.
        // The check holds what this start found and repaired, and the next Open overwrites it.
        check = CashLedger::attach(*sdk.achievementManager, launch.engine().securePrefs(),
                                   launch.engine().prefs());
        RdmNS::RdmApi::Init(rdm_testing::SdkTestInitInfo(), nullptr, nullptr);
        launch.Frames(3);
        // The manager belongs to the launch's SDK, so the reference is good only while that launch
        // lives.
        return *sdk.achievementManager;
    }

    // Held by the fixture, so the stores outlast each launch within a test.
    testing_support::TempDir dir{"cash-ledger"};
    testing_support::LogCapture log;
    CashLedger::Check check;
};

} // namespace

TEST_F(CashLedgerTest, EveryCreditAndDebitIsJournaledBeforeItsBalanceAndAgreesAtTheNextStart) {
    {
        // The block ends this launch before another one opens the same folder.
        rdm_testing::SdkLaunch launch(dir.Path());
        RdmNS::RdmAchievementManager& balances = Open(launch);
        ASSERT_TRUE(check.agrees());
        // What the journal and the balance held when the balance was about to change.
        std::vector<int64_t> journalSeenAtChange, balanceSeenAtChange;
        // The attached hook is kept and called first from the new one; without that call nothing
        // would be journaled. Recording after it shows the journal with the new entry and the
        // balance still without it.
        auto journal = balances.beforeCashChange;
        balances.beforeCashChange = [&](const RdmNS::RdmAchievementManager::CashChange& change) {
            journal(change);
            journalSeenAtChange.push_back(
                CashLedger::journalCents(launch.engine().securePrefs(), change.currency));
            balanceSeenAtChange.push_back(CashLedger::centsDown(balances.GetCash(change.currency)));
        };

        // Rounded down to whole cents: 0.137 pays 13. The Rand type also counts it in the random
        // part of the balance.
        EXPECT_TRUE(CashLedger::credit(cash_testing::CashPays(0.137, CoinRuleType::Rand), "first_swap"));
        EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), 0.13) << "a fraction of a cent is never paid";
        EXPECT_EQ(balances.GetRandCash("PayPal"), 0.13);
        EXPECT_TRUE(CashLedger::credit(cash_testing::CashPays(0.29), "big_move"));
        EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), 0.42);
        // A debit made directly on the manager still reaches the journal, because the hook sits in
        // the manager and not in CashLedger::credit.
        balances.SubCash("PayPal", 0.4, "order paypal_5"); // as an accepted order takes it
        // The sums run 13, 13 + 29 = 42, 42 - 40 = 2. The balances seen are one step behind: 0,
        // 13, 42.
        EXPECT_EQ(journalSeenAtChange, (std::vector<int64_t>{13, 42, 2}));
        EXPECT_EQ(balanceSeenAtChange, (std::vector<int64_t>{0, 13, 42})) << "the journal goes first";

        const std::vector<CashLedger::Entry> entries = CashLedger::entries(launch.engine().securePrefs());
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(CashLedger::format(entries[0]), "1\t2027-01-01T00:00:00Z\tPayPal\t13\trand\tfirst_swap");
        EXPECT_EQ(CashLedger::format(entries[1]), "2\t2027-01-01T00:00:00Z\tPayPal\t29\tfixed\tbig_move");
        EXPECT_EQ(CashLedger::format(entries[2]),
                  "3\t2027-01-01T00:00:00Z\tPayPal\t-40\tfixed\torder paypal_5");
        launch.engine().prefs().Flush();
    }
    rdm_testing::SdkLaunch again(dir.Path());
    Open(again);
    EXPECT_TRUE(check.agrees());
    EXPECT_EQ(check.finished + check.cancelled, 0);
    ASSERT_EQ(check.balances.size(), 2u);
    EXPECT_EQ(check.balances[0].balanceCents, 2);
    EXPECT_FALSE(log.Contains("does not agree"));
}

TEST_F(CashLedgerTest, NothingIsPaidOrJournaledForAResultThatMayNotPayOrIsUnderACentOrWithoutTheJournal) {
    rdm_testing::SdkLaunch launch(dir.Path());
    RdmNS::RdmAchievementManager& balances = Open(launch);
    EXPECT_FALSE(CashLedger::credit(CanShowResult::Fail("block by rate"), "first_swap"));
    // 0.4 of a cent rounds down to nothing, so there is no entry of zero cents either.
    EXPECT_FALSE(CashLedger::credit(cash_testing::CashPays(0.004), "first_swap"));
    EXPECT_FALSE(CashLedger::credit(cash_testing::CashPays(-1), "first_swap"));
    // NaN is neither above nor below any limit, and converting it to an integer is undefined in
    // C++, so it has to be refused before it becomes cents.
    EXPECT_FALSE(CashLedger::credit(cash_testing::CashPays(std::nan("")), "first_swap"));
    // Without the hook a payment would leave no entry, so credit refuses it instead of paying.
    balances.beforeCashChange = nullptr;
    EXPECT_FALSE(CashLedger::credit(cash_testing::CashPays(1), "first_swap"));
    EXPECT_TRUE(log.Contains("the journal is not attached"));
    EXPECT_EQ(RdmNS::RdmApi::GetCash("PayPal"), 0);
    EXPECT_TRUE(CashLedger::entries(launch.engine().securePrefs()).empty());
}

namespace {

// The stores as a run left them: the journal's entries, the last one the balances carry, and the
// PayPal balance.
struct LedgerStartCase {
    std::string name;
    std::vector<std::string> journal; // "cents event" per entry
    // The number of the last entry whose change reached the balance. With two entries and 1 here,
    // the second was journaled but not yet applied. At 0 the key is not written at all.
    int64_t applied;
    double balance;
    // Afterwards:
    double balanceAfter;
    // The entries that can be read after the start, including any it added itself.
    std::vector<int64_t> centsAfter;
    // Finished counts credits the start put into the balance, cancelled counts debits it answered
    // with an opposite entry.
    int finished, cancelled;
    bool agrees;
    // Text expected in the log; when empty, the start must not mention the cash journal at all.
    std::string logged;
    // At 0 the number is left as written. With 1 << 62, which is 4611686018427387904, the numbers
    // from 3 up to one below it are reported missing.
    int64_t next = 0; // the stored next number when damaged, else as the journal was written
};
// GoogleTest finds this by argument type and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const LedgerStartCase& c, std::ostream* os) {
    *os << c.name;
}

class CashLedgerStart : public CashLedgerTest, public testing::WithParamInterface<LedgerStartCase> {};

} // namespace

TEST_P(CashLedgerStart, FinishesOrCancelsWhatACrashCutShortAndLogsABalanceThatDisagrees) {
    const LedgerStartCase& c = GetParam();
    {
        // This launch only fills the stores. Open is not called, so no start check runs and the
        // broken state stays as written.
        rdm_testing::SdkLaunch launch(dir.Path());
        engine::PrefStore& secure = launch.engine().securePrefs();
        cash_testing::WriteJournal(secure, c.journal);
        if (c.applied > 0) launch.engine().prefs().SetLong(CashLedger::KEY_APPLIED, c.applied);
        if (c.next != 0) secure.SetLong(CashLedger::KEY_NEXT, c.next);
        // A bare manager without the journal's hook, so the balance is set without adding an
        // entry.
        RdmNS::RdmAchievementManager(launch.engine().prefs())
            .AddCashWithType(CoinRuleType::Fixed, "PayPal", c.balance);
        // Both stores are written out, since the next launch reads them from the folder.
        launch.engine().FlushStores();
    }
    {
        rdm_testing::SdkLaunch again(dir.Path());
        RdmNS::RdmAchievementManager& balances = Open(again);
        EXPECT_EQ(check.finished, c.finished);
        EXPECT_EQ(check.cancelled, c.cancelled);
        EXPECT_EQ(check.agrees(), c.agrees);
        EXPECT_DOUBLE_EQ(balances.GetCash("PayPal"), c.balanceAfter);
        std::vector<int64_t> cents;
        for (const CashLedger::Entry& e : CashLedger::entries(again.engine().securePrefs()))
            cents.push_back(e.cents);
        EXPECT_EQ(cents, c.centsAfter);
        if (!c.logged.empty())
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        else
            EXPECT_FALSE(log.Contains("cash journal"));
        // Saves the repairs for the third launch, which would otherwise meet the same damage
        // again.
        again.engine().FlushStores();
    }
    // What the start repaired stays repaired: the next start finds nothing to do.
    rdm_testing::SdkLaunch third(dir.Path());
    Open(third);
    EXPECT_EQ(check.finished + check.cancelled, 0);
    // A balance that disagreed still does: the start logs the difference but changes neither side.
    EXPECT_EQ(check.agrees(), c.agrees);
}

// A cut short credit is completed: 0.50 stored and entry 2 for 25 cents give 0.75, with the
// journal as it was. A cut short debit is undone in the journal instead: the balance stays 5.00,
// and a new entry makes 500 - 500 + 500 = 500 cents. A balance without any entries gets one for
// its full amount. With 80 cents against a journal of 50, the 30 cents are only reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashLedgerStart,
    testing::Values(
        LedgerStartCase{"Agreeing", {"50 first_swap", "-20 order"}, 2, 0.3, 0.3, {50, -20}, 0, 0, true, ""},
        LedgerStartCase{"EmptyAndNoBalance", {}, 0, 0, 0, {}, 0, 0, true, ""},
        LedgerStartCase{"CreditCutShortIsStoredNow",
                        {"50 first_swap", "25 big_move"},
                        1,
                        0.5,
                        0.75,
                        {50, 25},
                        1,
                        0,
                        true,
                        "entry 2 (PayPal 0.25) was cut short; the credit is stored now"},
        LedgerStartCase{"DebitCutShortIsCancelled",
                        {"500 first_swap", "-500 order paypal_5"},
                        1,
                        5,
                        5,
                        {500, -500, 500},
                        0,
                        1,
                        true,
                        "entry 2 (PayPal -5.00) was cut short; it is cancelled"},
        LedgerStartCase{"BalanceFromBeforeTheJournalOpensIt",
                        {},
                        0,
                        1.25,
                        1.25,
                        {125},
                        0,
                        0,
                        true,
                        "the PayPal balance 1.25 had no entries; it opens the journal"},
        LedgerStartCase{"BalanceEditedByHand",
                        {"50 first_swap"},
                        1,
                        0.8,
                        0.8,
                        {50},
                        0,
                        0,
                        false,
                        "the PayPal balance 0.80 does not agree with the journal (off by 0.30)"},
        LedgerStartCase{"UnreadableEntry",
                        {"50 first_swap", "0 garbage"},
                        2,
                        0.5,
                        0.5,
                        {50},
                        0,
                        0,
                        true,
                        "entry 2 cannot be read"},
        // A damaged next number is not walked up to (the start would hang), and an entry written
        // after it still gets a number of its own.
        LedgerStartCase{"DamagedNextWithACreditCutShort",
                        {"50 first_swap", "25 big_move"},
                        1,
                        0.5,
                        0.75,
                        {50, 25},
                        1,
                        0,
                        true,
                        "entries 3 to 4611686018427387903 are missing",
                        int64_t{1} << 62},
        LedgerStartCase{"LastNumberWithADebitCutShort",
                        {"500 first_swap", "-500 order paypal_5"},
                        1,
                        5,
                        5,
                        {500, -500, 500},
                        0,
                        1,
                        true,
                        "entry 2 (PayPal -5.00) was cut short; it is cancelled",
                        std::numeric_limits<int64_t>::max()}),
    testing_support::ByName());

TEST(CashLedgerText, AnEntryReadsBackAndAnyDamageReadsAsNoEntry) {
    const CashLedger::Entry e{7, "2026-12-31T23:59:07Z", "Amazon", -1250, true, "order\ta\nb"};
    const std::string text = CashLedger::format(e);
    // Tabs separate the fields, so a tab or line break inside the event becomes a space. The event
    // therefore reads back as this cleaned text and not as it was given.
    EXPECT_EQ(text, "7\t2026-12-31T23:59:07Z\tAmazon\t-1250\trand\torder a b");
    const auto back = CashLedger::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->seq, 7);
    EXPECT_EQ(back->cents, -1250);
    EXPECT_TRUE(back->randomPart);
    EXPECT_EQ(back->event, "order a b");
    // Each text breaks one rule: empty, too few fields, a number that is no number, a date without
    // its time, no currency, cents with a fraction, an unknown kind. The last three are amounts:
    // one cent over the limit, the lowest 64-bit value, whose sign cannot be turned without
    // overflow, and one too long for 64 bits.
    for (const char* bad :
         {"", "7", "x\t2026-12-31T23:59:07Z\tAmazon\t1\tfixed\te", "7\t2026-12-31\tAmazon\t1\tfixed\te",
          "7\t2026-12-31T23:59:07Z\t\t1\tfixed\te", "7\t2026-12-31T23:59:07Z\tAmazon\t1.5\tfixed\te",
          "7\t2026-12-31T23:59:07Z\tAmazon\t1\tmaybe\te",
          // No reward comes near $10 billion: such an amount is damage, and it could overflow a sum.
          "7\t2026-12-31T23:59:07Z\tAmazon\t1000000000001\tfixed\te",
          "7\t2026-12-31T23:59:07Z\tAmazon\t-9223372036854775808\tfixed\te",
          "7\t2026-12-31T23:59:07Z\tAmazon\t99999999999999999999\tfixed\te"})
        EXPECT_FALSE(CashLedger::parse(bad)) << bad;
}
