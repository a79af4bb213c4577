#pragma once

#include "engine/DateTime.h"

#include <cstdint>
#include <optional>

namespace pugi {
class xml_node;
}

namespace Quorvin {

// Stored dates are tick counts (100 ns since 0001-01-01) in decimal; an empty value is no attribute.
void WriteTicks(pugi::xml_node& element, const char* name, const std::optional<engine::DateTime>& time);
// Nothing when the attribute is absent; throws std::runtime_error naming it when it is not a tick count
// of the calendar's range.
std::optional<engine::DateTime> ReadTicks(const pugi::xml_node& element, const char* name);
// A span in ticks, written and read like a date; reading throws std::runtime_error naming it when it is
// not a tick count or lies outside (-limit, limit).
void WriteTicks(pugi::xml_node& element, const char* name, const std::optional<engine::TimeSpan>& span);
std::optional<engine::TimeSpan> ReadSpanTicks(const pugi::xml_node& element, const char* name,
                                              engine::TimeSpan limit);
// A whole decimal 32-bit number; throws std::runtime_error naming the attribute when it is absent or wrong.
int32_t ReadInt32(const pugi::xml_node& element, const char* name);

} // namespace Quorvin
