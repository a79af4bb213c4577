#pragma once

#include "meta/Currency.h"
#include "rdm/RdmConfig.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}
namespace RdmNS {
class RdmSdk;
}

namespace Quorvin {

// Sending cash-out orders to the reward server so that an order moves on only when the server
// accepted it, is never sent twice, and survives a crash at any point of its way.
//
// Before anything is sent a submitting marker is written (the one-shot guard against a second
// tap): it holds the cash journal's next sequence. Only a parsed acceptance moves the order on
// (an item to Delivery, the 24-hour cash-out to Pending); a refusal, an answer that cannot be read
// or no answer leave it where it was, in Redeem, and clear the marker. An order whose answer was
// lost stays unsettled in the SDK, which sends the very same order again later; its acceptance
// then moves the order on through the SDK's settle notice. At start a marker still set means the
// game died on the order's way: when the journal holds the order's debit after the marker (not
// cancelled) the server accepted it and the order moves on now; otherwise it shows as not sent and
// the marker goes.
class CashOutOrders {
public:
    enum class Outcome { Accepted, Refused, NotSent };
    struct Answer {
        Outcome outcome = Outcome::NotSent;
        std::string message;
        std::string reviewId; // the server's id of an accepted order
        int timestamp = 0;    // the server's time of an accepted order
        long code = 0;        // the failure's code, as the SDK reports it
    };
    using Done = std::function<void(const Answer&)>;

    static constexpr const char* KEY_ITEM_SUBMITTING = "rdm_item_submitting"; // + currency and index
    static constexpr const char* KEY_24H_SUBMITTING = "rdm_24h_submitting";   // + currency
    static constexpr const char* ALL_AMOUNT = "AllAmount"; // the SDK's item of a whole-balance order

    // Sends the order of item `index` (state Redeem, the balance covering its value in whole
    // cents, cash-out open, no order on its way, no earlier one left to settle: that one is sent
    // again instead). False, with nothing written or sent, when
    // any of that fails; `done` then runs at once with NotSent and the reason. Otherwise `done`
    // runs once when the order has its answer.
    static bool submitItem(engine::PrefStore& secure, Currency currency, int index,
                           const RdmNS::RdmItem& item, std::string_view email, std::string_view account,
                           Done done);
    // Sends the whole balance (above $0) as the 24-hour cash-out to the stored account, from state
    // Redeem; the amount sent is stored first. As submitItem otherwise.
    static bool submit24h(engine::PrefStore& secure, Currency currency, Done done);

    static bool isSubmittingItem(const engine::PrefStore& secure, Currency currency, int index);
    static bool isSubmitting24h(const engine::PrefStore& secure, Currency currency);

    // At start, once the cash journal is checked: finishes or clears what a crash left on its way
    // (see above), and hears the SDK's settled orders from now on.
    static void attach(RdmNS::RdmSdk& sdk, engine::PrefStore& secure);
};

} // namespace Quorvin
