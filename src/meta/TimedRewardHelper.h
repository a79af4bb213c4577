#pragma once

#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace Quorvin {

enum class TimedRewardId { DailyReward = 0, LuckySpin = 1, MegaScratch = 2, DailyWheel = 3 };
enum class TimerStyle { FixedHour = 0, Interval = 1 };

std::string ToString(TimedRewardId id);

struct TimedRewardInfo {
    TimedRewardId rewardId = TimedRewardId::DailyReward;
    TimerStyle timedStyle = TimerStyle::FixedHour;
    float timedHour = 0; // hour of the local day at which a new period starts
    int32_t limitCount = 1;
};

struct RewardSnapshot {
    TimedRewardInfo info;
    int32_t rewardCount = 0;            // still available in the current period
    std::optional<int64_t> secondsLeft; // until the next period; only when nothing is available
};

// Rations rewards per period of the device's local calendar, a period starting each day at its
// hour. Counts live in the secure store under the reward's name.
class TimedRewardHelper {
public:
    static const std::vector<TimedRewardInfo> listRewards;

    static const TimedRewardInfo* find(TimedRewardId id);
    // The day number of the period `localNow` lies in.
    static int32_t periodDay(const TimedRewardInfo& info, engine::DateTime localNow);
    static int32_t availableCount(const engine::PrefStore& secure, TimedRewardId id,
                                  engine::DateTime localNow);
    static int64_t secondsLeft(const TimedRewardInfo& info, engine::DateTime localNow);
    static RewardSnapshot getRewardSnapshot(const engine::PrefStore& secure, TimedRewardId id,
                                            engine::DateTime localNow);
    // Takes one reward of the current period (never below 0) and saves the store.
    static RewardSnapshot countToNextReward(engine::PrefStore& secure, TimedRewardId id,
                                            engine::DateTime localNow);

    static std::string timestampKey(TimedRewardId id);
    static std::string remainingKey(TimedRewardId id);
};

} // namespace Quorvin
