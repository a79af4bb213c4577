/*
 * Turns times into fixed-width UTC text and back, around one replaceable time source. Parsing
 * checks shape, then digits, then calendar ranges, and only then counts days arithmetically, so
 * the device's time zone plays no part. Only localDayOfYear consults that zone.
 */
#include "cashout/CashOutClock.h"

#include <charconv>
#include <ctime>
#include <fmt/format.h>

namespace Quorvin {
namespace {

CashOutClock::Source& cashOutClockSource() {
    static CashOutClock::Source source;
    return source;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
constexpr long long CashDaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down to their
    // 400-year era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives 0, 1 January gives 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool CashReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    // from_chars would accept a leading minus, so each character must be a digit first.
    for (size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, out);
    return error == std::errc{} && end == text.data() + at + count;
}

} // namespace

CashOutClock::TimePoint CashOutClock::now() {
    const Source& source = cashOutClockSource();
    return source ? source() : std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

CashOutClock::TimePoint CashOutClock::minDate() {
    // Day -719162, far before the epoch, hence the 64-bit multiplication.
    return TimePoint(std::chrono::seconds(CashDaysFromCivil(1, 1, 1) * 86400LL));
}

void CashOutClock::set(Source source) {
    cashOutClockSource() = std::move(source);
}

std::string CashOutClock::formatUtc(TimePoint time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::optional<CashOutClock::TimePoint> CashOutClock::parseUtc(std::string_view text) {
    // Exactly the form formatUtc writes: "YYYY-MM-DDThh:mm:ssZ".
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!CashReadDigits(text, 0, 4, year) || !CashReadDigits(text, 5, 2, month) ||
        !CashReadDigits(text, 8, 2, day) || !CashReadDigits(text, 11, 2, hour) ||
        !CashReadDigits(text, 14, 2, minute) || !CashReadDigits(text, 17, 2, second))
        return std::nullopt;
    // A leap second written as 60 is refused too.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The leap test adds one day to February only: 29 in 2024, 28 in 1900.
    if (day > kDaysIn[month - 1] + (month == 2 && leap)) return std::nullopt;
    const long long days = CashDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const auto sinceEpoch = std::chrono::seconds(days * 86400LL + hour * 3600LL + minute * 60LL + second);
    return TimePoint(sinceEpoch);
}

int CashOutClock::localDayOfYear(TimePoint time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // Counts from 0 for 1 January and carries no year, so the same number recurs every year.
    return local.tm_yday;
}

} // namespace Quorvin
