#pragma once

#include "engine/DateTime.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {
class PrefStore;
}

namespace Quorvin {

struct OnlineRewardInfo {
    float mins = 0;
    int32_t coins = 0;
};

// The seven-day sign-in ladder and the four online-time rewards of each local day, as stored in the
// secure store. What the popup shows is read from here; each claim checks again, at the moment of
// the claim, that it may be taken.
class DailyRewards {
public:
    static constexpr std::array<int32_t, 7> listDailyRewardCoin{150, 250, 400, 500, 700, 1000, 2000};
    static constexpr std::array<OnlineRewardInfo, 4> listOnlineReward{
        {{5, 100}, {10, 200}, {15, 350}, {20, 500}}};
    static constexpr int kDays = 7;

    // Sign-in: days taken, 0..7.
    static int32_t signedDays(const engine::PrefStore& secure);
    // A sign-in can be taken now: fewer than seven and today's ration not used.
    static bool canSign(const engine::PrefStore& secure, engine::DateTime localNow);
    // Records today's sign-in and returns the day index (0..6) it was; none, changing nothing, when
    // none can be taken now.
    static std::optional<int32_t> sign(engine::PrefStore& secure, engine::DateTime localNow);

    // Online rewards of today.
    struct Online {
        int32_t today = 0;
        int64_t played = 0;            // seconds played today
        std::array<bool, 4> claimed{}; // the claimed mark of each reward
        bool allTaken = false;         // every reward of today taken (or a claim day in the future)
        std::optional<int32_t> next;   // the reward the claim button is for
        int64_t timeLeft = 0;          // until `next` can be claimed; <= 0 when it can
        float bar = 0;                 // 0..1
        bool claimable() const { return next && timeLeft <= 0; }
    };
    // `runSeconds`: this run's play not yet in the stored total.
    static Online online(const engine::PrefStore& secure, engine::DateTime localNow, double runSeconds);
    // Records the claim of the next online reward and returns its index; none, changing nothing,
    // when it cannot be claimed now (not played long enough, all taken, a claim day in the future).
    static std::optional<int32_t> claimOnline(engine::PrefStore& secure, engine::DateTime localNow,
                                              double runSeconds);
};

} // namespace Quorvin
