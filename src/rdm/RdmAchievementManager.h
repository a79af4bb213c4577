#pragma once

#include "rdm/Json.h"
#include "rdm/RdmConfig.h"
#include "rdm/RdmStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Behaviour;
}

namespace RdmNS {

// The ledger's operations: balances per currency, the video counter, the active days and the
// accepted order ids, over the "RDM_" store.
class RdmAchievementManager {
public:
    explicit RdmAchievementManager(engine::PrefStore& prefs) : store_(prefs) {}

    // The work of the SDK's start: one more start counted (and flushed), and the server clock read
    // from a routine of `runner` so that its date counts as an active day.
    void OnCreated(engine::Behaviour& runner);
    int GetOpenTimes() const { return store_.GetInt("open_times"); }
    // The local date ("yyyy-MM-dd") of a server time in seconds.
    static std::string LocalDateOf(int timestamp);

    // A change of a balance as it is about to be written: whole cents, negative for a debit, and
    // what caused it (a cash event's name, an order).
    struct CashChange {
        std::string_view currency;
        int64_t cents = 0;
        std::string_view reason;
        bool randomPart = false; // a credit that also grows the balance's random part
    };
    // Told of every change of a balance before it is written. The game's cash journal listens
    // here, so that no credit or debit of any path escapes it.
    std::function<void(const CashChange&)> beforeCashChange;

    // Adds to the balance; a randomly sized reward also adds to the balance's random part.
    void AddCashWithType(CoinRuleType type, std::string_view currency, double value,
                         std::string_view reason = "cash");
    // Takes a paid-out value off the balance and off the random part, which never goes below 0.
    void SubCash(std::string_view currency, double value, std::string_view reason = "order");
    double GetCash(std::string_view currency) const;
    double GetRandCash(std::string_view currency) const;

    void IncShowAdNumber();
    int GetShowAdNumber() const { return store_.GetInt("show_ad_number"); }

    // Counts the day of a server-clock reading ("yyyy-MM-dd", local): the first reading makes it
    // day 1, a new date adds one, the same date changes nothing.
    void CountActiveDay(std::string_view date);

    void SaveReviewID(std::string_view id);

    // The whole ledger as one JSON object, full key -> text, for the server and the reports.
    JsonValue AllEntriesJson() const;

    RdmStore& Store() { return store_; }

private:
    RdmStore store_;
};

} // namespace RdmNS
