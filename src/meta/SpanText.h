#pragma once

#include "engine/DateTime.h"

#include <string>

namespace Quorvin {

// "hh:mm:ss" of a span: whole hours (rounded down, past 24 too), minutes and seconds; a span already
// over shows 00:00:00.
std::string FormatHoursMinutesSeconds(engine::TimeSpan span);

} // namespace Quorvin
