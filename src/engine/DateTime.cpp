/*
 * Reads the system clock and its zone offset as spans of 100 ns ticks, and turns a tick count into
 * text. The formatter converts no zones: it prints the universal or local time that the ticks
 * already stand for.
 */
#include "engine/DateTime.h"

#include <ctime>
#include <fmt/format.h>

namespace engine {

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<TimeSpan>(system_clock::now().time_since_epoch());
    return Clamped(kUnixEpochTicks + sinceEpoch.count());
}

TimeSpan DateTime::LocalOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(local.tm_gmtoff));
}

std::string FormatDateTime(DateTime time) {
    using namespace std::chrono;
    // Days since 0001-01-01 to a civil date, through the Unix epoch's day count.
    const int64_t ticksPerDay = 864'000'000'000;
    const int64_t fromEpoch = time.Ticks() - DateTime::kUnixEpochTicks;
    int64_t days = fromEpoch / ticksPerDay;
    int64_t rest = fromEpoch % ticksPerDay;
    // Division rounds toward zero, so times before 1970 leave a negative remainder. One second
    // before the epoch gives days 0 and rest -10,000,000, corrected here to day -1 and 23:59:59.
    if (rest < 0) {
        rest += ticksPerDay;
        --days;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const int64_t seconds = rest / 10'000'000;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), seconds / 3600,
                       seconds / 60 % 60, seconds % 60);
}

} // namespace engine
