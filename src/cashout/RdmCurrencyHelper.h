#pragma once

#include "engine/Math.h"
#include "meta/Currency.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Quorvin {

// How a cash event ended for its caller: some cash was credited, the player turned the reward
// down (closed a video card without the video), or nothing could be offered (cash-out off, the
// reward server's rules refused it, another card was up, no card could be shown).
enum class CashEventOutcome { Paid, Declined, Failed };

struct RdmCollectingOption {
    // Present the reward as a plain collect, whatever the configuration's pick condition.
    bool forceDirect = false;
};

// The one way a cash event reaches the player: whether it pays, the reward card, the credit and
// the counters' animation. No state of its own.
class RdmCurrencyHelper {
public:
    // The SDK's balances in dollars; 0 while cash-out is off.
    static double cashPP();
    static double cashAM();
    static double cashOf(Currency currency);
    // "PayPal" or "Amazon", as the SDK and the stored keys name them; empty for other currencies.
    static std::string_view currencyName(Currency currency);

    // A cash event: asks the reward configuration whether `eventName` pays now and how much, shows
    // the reward card the pick condition asks for and credits the balance when the reward is
    // taken. `onComplete` runs exactly once, when the event is over (at once, or when the card has
    // closed), and is told how it ended.
    static void showCollectWithEvent(Currency currency, std::string_view eventName,
                                     std::function<void(CashEventOutcome)> onComplete = {},
                                     std::optional<RdmCollectingOption> option = std::nullopt);

    // Icons fly to the currency's counter and it counts up to its balance; the other currency's
    // counters redraw. Another currency, or no counter on screen: nothing (the balance is already
    // credited).
    static void showCollectFx(Currency currency, engine::Vec3 iconPos, double value);
    // The counter counts up to its balance with no icons.
    static void showCollectNonFx(Currency currency, double value);
};

} // namespace Quorvin
