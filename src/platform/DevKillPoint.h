#pragma once

#include <string>
#include <string_view>

// A developer switch (--dev-kill-at NAME) that ends the process with SIGKILL when the game reaches
// the named point, as a crash or a killed app would: the tests that prove a purchase or a reward
// survives a crash start the game with it and read the stores back afterwards.
class DevKillPoint {
public:
    static constexpr std::string_view kPurchasePaid = "purchase-paid";
    static constexpr std::string_view kPurchaseCredited = "purchase-credited";
    static constexpr std::string_view kRewardCredited = "reward-credited";
    // A cash credit is in the cash journal, its balance not yet changed.
    static constexpr std::string_view kCashJournaled = "cash-journaled";
    // A cash event's credit has gone through the journal to the balance.
    static constexpr std::string_view kCardCredited = "card-credited";
    // An accepted order's debit is in the cash journal, the balance not yet lowered.
    static constexpr std::string_view kDebitJournaled = "order-debit-journaled";
    // A cash-out order is marked as on its way, not yet sent.
    static constexpr std::string_view kOrderMarked = "order-marked";
    // The server accepted a cash-out order and the SDK took its value off; the order's own state
    // is not yet moved on.
    static constexpr std::string_view kOrderAccepted = "order-accepted";

    // The points a command line may name.
    static bool Known(std::string_view name);
    static void Arm(std::string name) { armed_ = std::move(name); }
    static void Disarm() { armed_.clear(); }
    // Kills the process here when armed with `name`; nothing otherwise.
    static void Reach(std::string_view name);

private:
    static inline std::string armed_;
};
