#pragma once

#include "cashout/CashOutClock.h"
#include "cashout/RdmOrderStatus.h"
#include "meta/Currency.h"
#include "rdm/RdmConfig.h"

#include <chrono>
#include <optional>
#include <vector>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// How an order moves on: the rules the cash-out screens run when an order is shown, when its
// countdown ends, after a video and on the player's buttons. Each reads the facts afresh from the
// store, takes the video counter it is given and the cash-out clock's now, and writes what
// changes. Nothing moves an order while no screen asks.
class CashOutRules {
public:
    using TimePoint = CashOutClock::TimePoint;
    using Seconds = std::chrono::seconds;

    static constexpr int kDefaultVideos = 100;       // an item without its "show_ad_number" condition
    static constexpr int kPreOrderVideos = 50;       // before the pre-order may be requested
    static constexpr int kLoginDays = 5;             // days of the login phase
    static constexpr int kLoginVideosPerDay = 10;    // videos that make a login day count
    static constexpr int kProcessingVideos = 80;     // the processing window, shown
    static constexpr int kProcessingCardVideos = 20; // the processing window, after its own video
    static constexpr Seconds kDeliveryWindow{24 * 3600};
    static constexpr Seconds kPreOrderWindow{3 * 24 * 3600};
    static constexpr Seconds kWindow24h{86400};
    static constexpr Seconds kShownAfterDone{15 * 24 * 3600};

    // Videos watched since `baseline`; a baseline never written (-1) counts none yet.
    static int videosSince(int baseline, int counter);
    // The videos a delivery waits for: the item's "show_ad_number" condition, else 100.
    static int deliveryRequirement(const RdmNS::RdmItem& item);
    // The videos a 24-hour Pending waits for: that of the first PayPal item, else 100.
    static int pendingRequirement(const std::optional<std::vector<RdmNS::RdmItem>>& payPalItems);

    // --- Item orders ---
    // The player may redeem when the balance covers the item, compared in whole cents; an item
    // worth nothing is never ordered.
    static bool canRedeem(double balance, const RdmNS::RdmItem& item);
    // Runs the rule of the item's state (expiry, videos, login days, the congratulation's end)
    // and returns the state it is in afterwards.
    static RdmItemStatus evaluateItem(engine::PrefStore& secure, Currency currency, int index,
                                      const RdmNS::RdmItem& item, int counter);
    // A video watched from a Delivery row: enough videos make it PreOrder.
    static RdmItemStatus onDeliveryVideo(engine::PrefStore& secure, Currency currency, int index,
                                         const RdmNS::RdmItem& item, int counter);
    // Seconds left of a Delivery or PreOrder window (negative once over); the screen's countdown.
    static Seconds deliveryTimeLeft(const engine::PrefStore& secure, Currency currency, int index);
    static Seconds preOrderTimeLeft(const engine::PrefStore& secure, Currency currency, int index);
    // A countdown that reached zero: the order goes back to Redeem (the screen evaluates again).
    static void onWindowEnded(engine::PrefStore& secure, Currency currency, int index);
    // The player's request of a PreOrder: refused (false, nothing written) under 50 videos;
    // otherwise the login phase starts with day 1, and the Amazon cash-out may be introduced.
    static bool requestPreOrder(engine::PrefStore& secure, engine::PrefStore& plain, Currency currency,
                                int index, int counter);

    // --- The 24-hour cash-out ---
    // Runs the rule of the card's state and returns the state afterwards.
    static Rdm24hStatus evaluate24h(engine::PrefStore& secure, engine::PrefStore& plain, Currency currency,
                                    int counter, int pendingVideos);
    // A video watched from the processing view: 20 videos since its window began finish it.
    static Rdm24hStatus onProcessingVideo(engine::PrefStore& secure, Currency currency, int counter);
    static Seconds pendingTimeLeft(const engine::PrefStore& secure, Currency currency);
    static Seconds processingTimeLeft(const engine::PrefStore& secure, Currency currency);
    // Whether a 24-hour card is shown in the list for this state.
    static bool has24hCard(Rdm24hStatus status);

    // Seconds left of the redeem window: from the server clock when it is known and the window's
    // start was marked with it, else from the local clock.
    static int64_t redeemWindowSecondsLeft(engine::PrefStore& secure, Currency currency);
    // In state Redeem: the 24-hour cash-out popup opens (instead of the redeem-window popup) when
    // an account is stored and the balance reaches the first item's value or the window is over.
    static bool opens24hCashOut(engine::PrefStore& secure, Currency currency, double balance,
                                const std::optional<std::vector<RdmNS::RdmItem>>& items);
    // The same decision by the redeem-window popup: local clock only, and with no items the first
    // value counts as 1,000 dollars.
    static bool opens24hCashOutFromWindow(engine::PrefStore& secure, Currency currency, double balance,
                                          const std::optional<std::vector<RdmNS::RdmItem>>& items);
    // The Amazon cash-out introduced, when cash-out is on and it may be: state Redeem, its window
    // opens now, the flag set. True when the caller is to open the Amazon redeem-window popup.
    static bool introduce24hAM(engine::PrefStore& secure, engine::PrefStore& plain, bool rdmEnabled);
};

} // namespace Quorvin
