/*
 * Splits local moments into calendar parts by arithmetic on their tick count, without the C
 * library's time zone functions. ToLocalTm does the calendar work for both DayNumberOf and
 * GeneralDateTimeText. ParseGeneralDateTime reads back the text the latter writes, which is exact
 * to the second only.
 */
#include "meta/LocalDay.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>

namespace Quorvin {
namespace {

constexpr int64_t kTicksPerDay = 864'000'000'000;

} // namespace

engine::DateTime DeviceLocalNow() {
    // When set, this hook replaces the device clock entirely, offset included.
    if (deviceLocalNow) return deviceLocalNow();
    return engine::DateTime::UtcNow() + engine::DateTime::LocalOffset();
}

engine::DateTime StartOfLocalDay(engine::DateTime local) {
    // The result lies between zero and the input's own ticks, so it is a valid moment and can be
    // dereferenced.
    return *engine::DateTime::FromTicks(local.Ticks() - local.Ticks() % kTicksPerDay);
}

int64_t SecondsIntoDay(engine::DateTime local) {
    return (local.Ticks() % kTicksPerDay) / 10'000'000;
}

std::tm ToLocalTm(engine::DateTime local) {
    using namespace std::chrono;
    const int64_t fromEpoch = local.Ticks() - engine::DateTime::kUnixEpochTicks;
    // Division truncates towards zero, so moments before 1970 need one day less: an hour before
    // the epoch gives 0 - 1 = -1, which is 31 December 1969.
    const int64_t days = fromEpoch / kTicksPerDay - (fromEpoch % kTicksPerDay < 0 ? 1 : 0);
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const int64_t seconds = SecondsIntoDay(local);
    // Weekday, day of the year and the daylight-saving flag stay 0.
    std::tm out{};
    out.tm_year = static_cast<int>(date.year()) - 1900;
    out.tm_mon = static_cast<int>(unsigned(date.month())) - 1;
    out.tm_mday = static_cast<int>(unsigned(date.day()));
    out.tm_hour = static_cast<int>(seconds / 3600);
    out.tm_min = static_cast<int>(seconds / 60 % 60);
    out.tm_sec = static_cast<int>(seconds % 60);
    return out;
}

int32_t DayNumberOf(engine::DateTime local) {
    const std::tm parts = ToLocalTm(local);
    // 9 March 2024 becomes 20240309, so comparing two numbers compares the dates. Differences are
    // not day counts.
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

std::string GeneralDateTimeText(engine::DateTime local) {
    const std::tm t = ToLocalTm(local);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, hour12,
                       t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
}

std::optional<engine::DateTime> ParseGeneralDateTime(const std::string& text) {
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int year = 0;
    char half[3] = {};
    int used = 0;
    // %n stores how much was read and is not among the 7 conversions. It stays 0 if the final "M"
    // is missing, and comparing it with the size also rejects trailing text.
    if (std::sscanf(text.c_str(), "%u/%u/%d %u:%u:%u %2[AP]M%n", &month, &day, &year, &hour, &minute, &second,
                    half, &used) != 7 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // ok() rejects days the month does not have, such as 30 February.
    if (!date.ok() || year < 1 || year > 9999 || hour < 1 || hour > 12 || minute > 59 || second > 59)
        return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    const unsigned hour24 = hour % 12 + (half[0] == 'P' ? 12 : 0);
    const int64_t days = sys_days(date).time_since_epoch().count();
    const int64_t seconds = days * 86400 + hour24 * 3600 + minute * 60 + second;
    return engine::DateTime::FromTicks(engine::DateTime::kUnixEpochTicks + seconds * 10'000'000);
}

} // namespace Quorvin
