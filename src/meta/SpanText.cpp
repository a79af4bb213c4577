/*
 * Turns a time span into zero-padded clock text.
 */
#include "meta/SpanText.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace Quorvin {

std::string FormatHoursMinutesSeconds(engine::TimeSpan span) {
    const int64_t seconds =
        std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
    // 90061 seconds gives 25:01:01, as only minutes and seconds wrap.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace Quorvin
