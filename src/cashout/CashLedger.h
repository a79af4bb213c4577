#pragma once

#include "rdm/CanShowResult.h"
#include "rdm/RdmAchievementManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// Our own journal of every cent that enters or leaves a cash balance, kept beside the SDK's
// balances so that a lost, invented or doubled cent can be seen. Each entry (sequence number,
// universal time, currency, whole cents, what caused it) is written to the secure store and
// flushed before the balance changes; the plain store, where the balances live, records with each
// balance which entry it carries, in the same commit. At the start of a run the journal is read
// back: a change a crash cut short between the two stores is finished (a credit) or cancelled by
// an opposite entry (a debit: the unsettled order pays it again when it settles), and then every
// balance must equal its entries' sum, or the difference is logged.
class CashLedger {
public:
    static constexpr const char* KEY_NEXT = "cash_journal_next";       // secure: the next sequence
    static constexpr const char* KEY_ENTRY = "cash_journal_";          // secure: + sequence
    static constexpr const char* KEY_APPLIED = "cash_journal_applied"; // plain: stored up to here
    static constexpr const char* OPENING = "opening_balance";          // balances found unjournaled
    static constexpr const char* CANCELLED = "cancelled ";             // + the cancelled sequence

    struct Entry {
        int64_t seq = 0;
        std::string time; // "2026-12-31T23:59:07Z"
        std::string currency;
        int64_t cents = 0; // negative for a debit
        bool randomPart = false;
        std::string event;
    };

    struct Balance {
        std::string currency;
        int64_t balanceCents = 0;
        int64_t journalCents = 0;
        bool agrees() const { return balanceCents == journalCents; }
    };
    struct Check {
        std::vector<Balance> balances;
        int finished = 0;  // credits a crash cut short, now stored
        int cancelled = 0; // debits a crash cut short, now cancelled
        bool agrees() const;
    };

    // Joins the SDK's balances: checks them against the journal (see above) and from then on
    // journals every change before it is written. The stores must outlive `balances`.
    static Check attach(RdmNS::RdmAchievementManager& balances, engine::PrefStore& secure,
                        engine::PrefStore& plain);

    // Pays a cash event the SDK let pay: its value in whole cents (a fraction of a cent is never
    // paid), journaled, then added to the balance. The one way features pay cash. False, paying
    // nothing, when the result may not pay, its value is under a cent, or the journal is not
    // attached to a running SDK.
    static bool credit(const RdmNS::CanShowResult& result, std::string_view eventName);
    // Dollars in whole cents, rounded down (what a balance can pay, what a credit pays) or up
    // (what a price asks); a hair of tolerance keeps 0.29, held as 0.28999..., at 29 cents. Not a
    // number, or nothing, is 0.
    static int64_t centsDown(double dollars);
    static int64_t centsUp(double dollars);

    static std::vector<Entry> entries(const engine::PrefStore& secure);
    static int64_t journalCents(const engine::PrefStore& secure, std::string_view currency);

    // The entry's stored text and back; nothing for text that is no entry.
    static std::string format(const Entry& entry);
    static std::optional<Entry> parse(std::string_view text);
};

} // namespace Quorvin
