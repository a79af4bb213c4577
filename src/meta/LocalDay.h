#pragma once

#include "engine/DateTime.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace Quorvin {

// The device's local calendar, as the daily rewards read it (not the trusted clock: these rewards
// follow the player's own days). Tests set the hook.
inline std::function<engine::DateTime()> deviceLocalNow;
engine::DateTime DeviceLocalNow();

// year * 10000 + month * 100 + day of a local date-time.
int32_t DayNumberOf(engine::DateTime local);
// Local midnight that starts the day of `local`.
engine::DateTime StartOfLocalDay(engine::DateTime local);
// The calendar parts of a local date-time.
std::tm ToLocalTm(engine::DateTime local);
// Whole seconds since that midnight.
int64_t SecondsIntoDay(engine::DateTime local);

// The device's general date-time text of a local time, "12/31/2026 1:05:07 AM", and its reading;
// none for a text that is not one.
std::string GeneralDateTimeText(engine::DateTime local);
std::optional<engine::DateTime> ParseGeneralDateTime(const std::string& text);

} // namespace Quorvin
