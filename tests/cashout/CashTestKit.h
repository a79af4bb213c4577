#pragma once

#include "cashout/CashLedger.h"
#include "engine/prefs/PrefStore.h"
#include "rdm/CanShowResult.h"

#include <string>
#include <vector>

namespace cash_testing {

// A PayPal cash event the SDK let pay `dollars`.
inline RdmNS::CanShowResult CashPays(double dollars, RdmNS::CoinRuleType type = RdmNS::CoinRuleType::Fixed) {
    RdmNS::CanShowResult r;
    r.currency = "PayPal";
    r.canShow = true;
    r.coinRuleType = type;
    r.value = dollars;
    return r;
}

// A cash journal as a run left it: one PayPal entry per "CENTS EVENT" line, the event "garbage"
// standing for an entry that does not read.
inline void WriteJournal(engine::PrefStore& secure, const std::vector<std::string>& lines) {
    int64_t seq = 0;
    for (const std::string& line : lines) {
        ++seq;
        const size_t space = line.find(' ');
        const std::string event = line.substr(space + 1);
        secure.SetString(Quorvin::CashLedger::KEY_ENTRY + std::to_string(seq),
                         event == "garbage" ? "not an entry"
                                            : Quorvin::CashLedger::format(
                                                  {seq, "2026-12-30T10:00:00Z", "PayPal",
                                                   std::stoll(line.substr(0, space)), false, event}));
    }
    if (seq > 0) secure.SetLong(Quorvin::CashLedger::KEY_NEXT, seq + 1);
}

} // namespace cash_testing
