#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Random;
}

namespace Quorvin {

// The made-up withdrawals of the mission popup's ticker: a built-in list of e-mail-style names
// and random recent moments.
class WhoWithdrewHelper {
public:
    // 2021-11-20 19:27:37 UTC: where the moments count back from while the server time is unknown.
    static constexpr int64_t FALLBACK_BASE = 1637436457;

    static const std::vector<std::string>& listEmail();
    // A moment 1 to 10 days before the server's now (or the fallback), "h:mm tt MMM dd, yyyy".
    static std::string getRandomWithdrawTime(engine::Random& random);
    // Seconds since 1970 as a date and time of that count, with no time zone applied.
    static std::string formatWithdrawTime(int64_t seconds);
    // One ticker entry's rich text.
    static std::string entryText(std::string_view email, int amount, std::string_view time,
                                 bool cashOutEnabled);
    // The mission's reward: dollars with cash-out enabled, coins otherwise.
    static int missionAmountRedeem(bool cashOutEnabled);
};

} // namespace Quorvin
