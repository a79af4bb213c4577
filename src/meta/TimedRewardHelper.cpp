/*
 * Rations rewards by local day, keeping two integers per reward in a preference store: the period
 * of the last claim and the count left in it. A query works out the period for the local time
 * passed in and compares it with the stored one to choose between the full allowance, what is
 * left, or nothing. There is no reset step, since an older stamp is itself the sign of a new
 * period. Only a claim writes to the store.
 */
#include "meta/TimedRewardHelper.h"

#include "engine/Log.h"
#include "engine/prefs/PrefStore.h"
#include "meta/LocalDay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace Quorvin {
namespace {

using engine::DateTime;

// The count of hours stays fractional until the cast, so 1.5 becomes 90 minutes.
engine::TimeSpan Hours(float hours) {
    return std::chrono::duration_cast<engine::TimeSpan>(
        std::chrono::duration<double, std::ratio<3600>>(hours));
}

} // namespace

// These names are part of the store keys: changing one leaves the counts saved under the old name
// unread.
std::string ToString(TimedRewardId id) {
    switch (id) {
    case TimedRewardId::DailyReward:
        return "DailyReward";
    case TimedRewardId::LuckySpin:
        return "LuckySpin";
    case TimedRewardId::MegaScratch:
        return "MegaScratch";
    case TimedRewardId::DailyWheel:
        return "DailyWheel";
    }
    return std::to_string(static_cast<int>(id));
}

const std::vector<TimedRewardInfo> TimedRewardHelper::listRewards = {
    {TimedRewardId::DailyReward, TimerStyle::FixedHour, 0, 1},
    {TimedRewardId::LuckySpin, TimerStyle::FixedHour, 0, 10},
    {TimedRewardId::MegaScratch, TimerStyle::FixedHour, 0, 3},
    {TimedRewardId::DailyWheel, TimerStyle::FixedHour, 0, 2},
};

// The result points into the static list and is not the caller's to free; it is null for an id not
// listed.
const TimedRewardInfo* TimedRewardHelper::find(TimedRewardId id) {
    for (const TimedRewardInfo& info : listRewards)
        if (info.rewardId == id) return &info;
    return nullptr;
}

std::string TimedRewardHelper::timestampKey(TimedRewardId id) {
    return fmt::format("tr_last_claim_timestamp_{}", ToString(id));
}

std::string TimedRewardHelper::remainingKey(TimedRewardId id) {
    return fmt::format("tr_remaining_reward_count_{}", ToString(id));
}

int32_t TimedRewardHelper::periodDay(const TimedRewardInfo& info, DateTime localNow) {
    const DateTime midnight = StartOfLocalDay(localNow);
    // With timedHour 6, 05:00 still belongs to yesterday's period and 07:00 to today's.
    if (localNow > midnight + Hours(info.timedHour)) return DayNumberOf(localNow);
    return DayNumberOf(midnight - std::chrono::hours(24));
}

int32_t TimedRewardHelper::availableCount(const engine::PrefStore& secure, TimedRewardId id,
                                          DateTime localNow) {
    const TimedRewardInfo* info = find(id);
    if (!info) return 0;
    const int32_t stamp = secure.GetInt(timestampKey(id), 0);
    const int32_t period = periodDay(*info, localNow);
    // A stamp of 0 is also what GetInt falls back to when no claim is stored, so a first use gets
    // the full allowance.
    if (stamp == 0 || stamp < period) return info->limitCount;
    // A stamp after this period (the clock was set back) has nothing to give until it comes.
    if (stamp > period) return 0;
    // In the same period the stored count is held to 0..limitCount, so lowering a limit also takes
    // effect on counts already saved.
    return std::clamp(secure.GetInt(remainingKey(id), 0), 0, info->limitCount);
}

int64_t TimedRewardHelper::secondsLeft(const TimedRewardInfo& info, DateTime localNow) {
    // With timedHour 0, a local time of 23:59:30 leaves 30 seconds.
    const DateTime next = StartOfLocalDay(localNow) + std::chrono::hours(24) + Hours(info.timedHour);
    return std::chrono::duration_cast<std::chrono::seconds>(next - localNow).count();
}

RewardSnapshot TimedRewardHelper::getRewardSnapshot(const engine::PrefStore& secure, TimedRewardId id,
                                                    DateTime localNow) {
    RewardSnapshot snapshot;
    if (const TimedRewardInfo* info = find(id)) snapshot.info = *info;
    snapshot.rewardCount = availableCount(secure, id, localNow);
    if (snapshot.rewardCount < 1) snapshot.secondsLeft = secondsLeft(snapshot.info, localNow);
    return snapshot;
}

RewardSnapshot TimedRewardHelper::countToNextReward(engine::PrefStore& secure, TimedRewardId id,
                                                    DateTime localNow) {
    RewardSnapshot snapshot;
    const TimedRewardInfo* info = find(id);
    if (!info) {
        engine::Log::Error("timed rewards: no reward {}", ToString(id));
        return snapshot;
    }
    snapshot.info = *info;
    // Counted before the stamp is written: afterwards the stamp would match the period, and an old
    // leftover would be read in place of the full allowance. The first LuckySpin claim of a period
    // stores 10 - 1 = 9.
    const int32_t remaining = std::max(availableCount(secure, id, localNow) - 1, 0);
    secure.SetInt(timestampKey(id), periodDay(*info, localNow));
    secure.SetInt(remainingKey(id), remaining);
    secure.Save();
    snapshot.rewardCount = remaining;
    if (remaining < 1) snapshot.secondsLeft = secondsLeft(*info, localNow);
    return snapshot;
}

} // namespace Quorvin
