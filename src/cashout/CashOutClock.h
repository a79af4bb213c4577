#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvin {

// The wall clock the cash-out reads: order windows, login days and the cash journal's times. Tests
// script it; the game uses the device clock.
class CashOutClock {
public:
    // Whole seconds: the stored text holds no more, and year 1 (the missing date) still fits.
    using TimePoint = std::chrono::sys_seconds;
    using Source = std::function<TimePoint()>;

    static TimePoint now();
    // 0001-01-01T00:00:00Z: what a date that was never written, or does not read, stands for.
    static TimePoint minDate();
    // A scripted clock, or the device clock again with none.
    static void set(Source source);

    // Stored dates are culture-free universal text, "2026-12-31T23:59:07Z", whatever the device's
    // language or zone, so that a change of either never moves a window.
    static std::string formatUtc(TimePoint time);
    // Nothing for text that is no such date (hand-edited, truncated, or from another writer).
    static std::optional<TimePoint> parseUtc(std::string_view text);

    // The local calendar of a time in the device's zone: the login days count local days.
    static int localDayOfYear(TimePoint time);
};

} // namespace Quorvin
