/*
 * Keeps the sign-in ladder and the online-time rewards as a few integers in the secure store and
 * derives everything else on demand. online() only reads: it combines the stored seconds with the
 * current run, then works out which reward is next. claimOnline() goes through online() again
 * before writing, so a claim follows the same rules as the display. Days are compared as the
 * numbers DayNumberOf gives, which grow with the date.
 */
#include "meta/DailyRewards.h"

#include "engine/prefs/PrefStore.h"
#include "meta/LocalDay.h"
#include "meta/TimedRewardHelper.h"

#include <algorithm>
#include <cmath>

namespace Quorvin {
namespace {

constexpr const char* kSigned = "signed_day";
constexpr const char* kOnlineTime = "or_online_time";
constexpr const char* kLastOnlineDate = "or_last_online_date";
constexpr const char* kClaimDate = "or_claim_date";
constexpr const char* kClaimedIndex = "or_claimed_index";

int64_t Seconds(float minutes) {
    return static_cast<int64_t>(std::llround(static_cast<double>(minutes) * 60.0));
}

// A total of zero or less counts as complete, which also avoids dividing by zero.
float Share(int64_t played, int64_t of) {
    return of > 0 ? std::clamp(static_cast<float>(played) / static_cast<float>(of), 0.0f, 1.0f) : 1.0f;
}

} // namespace

int32_t DailyRewards::signedDays(const engine::PrefStore& secure) {
    return std::clamp(secure.GetInt(kSigned, 0), 0, kDays);
}

bool DailyRewards::canSign(const engine::PrefStore& secure, engine::DateTime localNow) {
    return signedDays(secure) < kDays &&
           TimedRewardHelper::getRewardSnapshot(secure, TimedRewardId::DailyReward, localNow).rewardCount > 0;
}

std::optional<int32_t> DailyRewards::sign(engine::PrefStore& secure, engine::DateTime localNow) {
    if (!canSign(secure, localNow)) return std::nullopt;
    TimedRewardHelper::countToNextReward(secure, TimedRewardId::DailyReward, localNow);
    // Read before the increment: the stored count of days taken is also the zero-based index of
    // the day being signed now.
    const int32_t day = signedDays(secure);
    secure.SetInt(kSigned, day + 1);
    secure.Save();
    return day;
}

DailyRewards::Online DailyRewards::online(const engine::PrefStore& secure, engine::DateTime localNow,
                                          double runSeconds) {
    Online o;
    o.today = DayNumberOf(localNow);
    // A NaN or infinite run counts as 0, since converting it to an integer would be undefined; the
    // cap of 86400 below bounds the conversion for the same reason.
    const double run = std::isfinite(runSeconds) ? std::max(0.0, std::floor(runSeconds)) : 0.0;
    // A run that began before midnight counts only from midnight.
    const int64_t h =
        std::min<int64_t>(SecondsIntoDay(localNow), static_cast<int64_t>(std::min(run, 86400.0)));
    const int32_t last = secure.GetInt(kLastOnlineDate, 0);
    if (last == o.today)
        o.played = std::max(0, secure.GetInt(kOnlineTime, 0)) + h;
    else if (o.today < last)
        o.played = 0; // the clock was set back: a day before the recorded one counts nothing
    else
        o.played = h;
    const int32_t c = secure.GetInt(kClaimDate, 0);
    // -1 stands for nothing claimed on the claim date, 3 for the last reward.
    const int32_t i = std::clamp(secure.GetInt(kClaimedIndex, 0), -1, 3);
    // With a claim today at index 1, rewards 0 and 1 are marked. A claim date later than today
    // marks all four.
    for (int k = 0; k < 4; ++k)
        o.claimed[k] = o.today < c || (o.today == c && k <= i);
    const int64_t full = Seconds(listOnlineReward[3].mins);
    if (o.today == c && i < 3) {
        o.next = i + 1;
        // The bar runs towards the last reward, not the next one: 600 seconds of the full 1200
        // give 0.5.
        o.bar = Share(o.played, full);
    } else if (o.today > c) {
        o.next = 0;
        o.bar = Share(o.played, 1200);
    } else {
        o.allTaken = true;
        o.bar = 1;
        return o;
    }
    // Goes negative once the reward is overdue. With reward 1 next (10 minutes) and 420 seconds
    // played, 600 - 420 leaves 180.
    o.timeLeft = Seconds(listOnlineReward[*o.next].mins) - o.played;
    return o;
}

std::optional<int32_t> DailyRewards::claimOnline(engine::PrefStore& secure, engine::DateTime localNow,
                                                 double runSeconds) {
    const Online o = online(secure, localNow, runSeconds);
    if (!o.claimable()) return std::nullopt;
    // Date and index belong together: the index counts only on the day stored beside it, so a new
    // day starts again at reward 0 without a reset.
    secure.SetInt(kClaimDate, o.today);
    secure.SetInt(kClaimedIndex, *o.next);
    secure.Save();
    return o.next;
}

} // namespace Quorvin
