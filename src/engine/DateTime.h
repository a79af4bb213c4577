#pragma once

#include "engine/Saturating.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A span of time in ticks of 100 nanoseconds, the unit stored dates and spans are written in.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// A point in time counted in ticks of 100 nanoseconds since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, from 0001-01-01 up to the end of 9999. Whether it is universal or local time
// is up to its user, as the stored records say.
class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t kTicksPerMillisecond = 10'000;

    constexpr DateTime() = default;
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    // Nothing when the count lies outside the calendar's range.
    static constexpr std::optional<DateTime> FromTicks(int64_t ticks) {
        if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
        return DateTime(ticks);
    }
    static constexpr DateTime FromUnixMilliseconds(int64_t ms) {
        return Clamped(kUnixEpochTicks + ms * kTicksPerMillisecond);
    }
    // The device's universal time now.
    static DateTime UtcNow();
    // The device's local time minus its universal time now.
    static TimeSpan LocalOffset();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int64_t UnixMilliseconds() const { return (ticks_ - kUnixEpochTicks) / kTicksPerMillisecond; }

    // Arithmetic stays inside the calendar's range instead of wrapping.
    constexpr DateTime operator+(TimeSpan span) const {
        return Clamped(engine::SaturatingAdd(ticks_, span.count()));
    }
    constexpr DateTime operator-(TimeSpan span) const { return *this + TimeSpan(-span.count()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    static constexpr DateTime Clamped(int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks);
    }

    int64_t ticks_ = 0;
};

// "YYYY-MM-DD hh:mm:ss" of a date-time, for logs.
std::string FormatDateTime(DateTime time);

} // namespace engine
