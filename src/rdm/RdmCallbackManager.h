#pragma once

#include "engine/Ref.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmConfig.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace RdmNS {

class RdmSdk;

// Sends cash-out orders, one at a time, and takes an accepted order's value off the balance.
//
// An order whose answer cannot be read (no answer, a time-out, a body that is no answer) may
// still have been recorded by the server, so it is kept in the ledger as unsettled: its value
// stays on the balance, and no other order for that currency is sent until it is settled. Each
// order carries a token of its own in its ledger entries ("RDM_order_token", part of the
// "achievement" map the server gets), and settling sends the very same order again: a server that
// recorded the token answers with the order it recorded, one that did not records it now. The
// first readable answer settles it: accepted takes the value off once (never twice for one review
// id), refused leaves the balance as it was. Settling is tried when the SDK opens with the next
// configuration and whenever the player asks for an order of that currency meanwhile.
class RdmCallbackManager {
public:
    static constexpr long kRefused = -1;    // the server said no ("review is not pass right now.")
    static constexpr long kBusy = -2;       // an order is on its way already
    static constexpr long kUnsettled = -3;  // an earlier order of the currency is not settled yet
    static constexpr long kUnreadable = -4; // the answer came but could not be read

    static constexpr const char* UNSETTLED_KEY = "unsettled_order";
    static constexpr const char* TOKEN_KEY = "order_token";

    explicit RdmCallbackManager(RdmSdk& sdk);

    void SendReviewByItem(std::string_view email, std::string_view account, const RdmItem& item,
                          ReviewSuccessDelegate success, ReviewFailDelegate fail);
    void SendReviewWithAllAmount(std::string_view email, std::string_view account, std::string_view currency,
                                 ReviewSuccessDelegate success, ReviewFailDelegate fail);

    // Sends the unsettled order again, if there is one and nothing is on its way.
    void SettleUnsettled();
    bool IsSending() const { return sending_.has_value(); }
    // The currency of the unsettled order, if any.
    std::optional<std::string> UnsettledCurrency() const;

    // Told when an order settles as accepted after its first answer could not be read (the
    // caller's callbacks had their failure by then).
    std::function<void(const RdmItem& item, const std::string& reviewId, int timestamp)> onSettled;

private:
    struct Order {
        RdmItem item;
        std::string body;
        bool settling = false;
        ReviewSuccessDelegate success;
        ReviewFailDelegate fail;
    };

    void Send(Order sending);
    void OnAnswer(const std::string& text);
    void OnFailure(long code, const std::string& message);
    void MarkUnsettled(const Order& sending);
    void ClearUnsettled();

    engine::Ref<RdmSdk> sdk_;
    std::optional<Order> sending_;
};

} // namespace RdmNS
