/*
 * Folds a stretch of play into a per-day total, held as a day number and a count of seconds.
 */
#include "app/PlayTimeRecord.h"

#include "engine/Saturating.h"

#include <algorithm>
#include <cmath>

namespace Quorvin {

// Later dates give larger numbers, so days compare with a plain <: tm_year 124, tm_mon 2 and
// tm_mday 5 give 20240305.
int DayNumber(const std::tm& local) {
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void RecordPlayTime(engine::PrefStore& secure, const std::tm& local, double secondsSinceStart) {
    const int storedTime = secure.GetInt("or_online_time", 0);
    const int storedDate = secure.GetInt("or_last_online_date", 0);
    const int today = DayNumber(local);
    const int sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Converting NaN to int is undefined and clamp lets it through, so non-finite input becomes 0
    // first.
    const double wholeSeconds = std::isfinite(secondsSinceStart) ? std::floor(secondsSinceStart) : 0.0;
    // Play from before midnight is dropped: at 00:10:00 a stretch of 3000 seconds counts as 600.
    const int played = static_cast<int>(std::clamp(wholeSeconds, 0.0, static_cast<double>(sinceMidnight)));
    if (storedDate < today) {
        secure.SetInt("or_last_online_date", today);
        secure.SetInt("or_online_time", played);
    } else if (storedDate == today) {
        // Rewards pay on this: a day never holds more play than it has seconds.
        secure.SetInt("or_online_time",
                      std::min(engine::SaturatingAdd(std::max(storedTime, 0), played), kSecondsPerDay));
    }
    secure.Save();
}

} // namespace Quorvin
