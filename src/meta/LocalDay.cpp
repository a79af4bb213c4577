#include "meta/LocalDay.h"

#include <chrono>

namespace Quorvin {
namespace {

constexpr int64_t kTicksPerDay = 864'000'000'000;

} // namespace

engine::DateTime DeviceLocalNow() {
    if (deviceLocalNow) return deviceLocalNow();
    return engine::DateTime::UtcNow() + engine::DateTime::LocalOffset();
}

engine::DateTime StartOfLocalDay(engine::DateTime local) {
    return *engine::DateTime::FromTicks(local.Ticks() - local.Ticks() % kTicksPerDay);
}

int64_t SecondsIntoDay(engine::DateTime local) {
    return (local.Ticks() % kTicksPerDay) / 10'000'000;
}

std::tm ToLocalTm(engine::DateTime local) {
    using namespace std::chrono;
    const int64_t fromEpoch = local.Ticks() - engine::DateTime::kUnixEpochTicks;
    const int64_t days = fromEpoch / kTicksPerDay - (fromEpoch % kTicksPerDay < 0 ? 1 : 0);
    const year_month_day date{sys_days{std::chrono::days{days}}};
    const int64_t seconds = SecondsIntoDay(local);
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
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

} // namespace Quorvin
