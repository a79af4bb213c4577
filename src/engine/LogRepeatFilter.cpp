/*
 * Collapses repeated log lines: a queue ordered by last sighting is searched for each new line,
 * and what should be written is appended to the caller's list.
 */
#include "engine/LogRepeatFilter.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {

void LogRepeatFilter::Summarise(const Recent& recent, std::vector<Line>& out) {
    if (recent.repeats == 0) return;
    const std::string times = recent.repeats == 1 ? "once" : fmt::format("{} times", recent.repeats);
    out.push_back({recent.line.level, fmt::format("{} (repeated {})", recent.line.text, times)});
}

void LogRepeatFilter::Accept(LogLevel level, std::string text, Clock::time_point now,
                             std::vector<Line>& out) {
    Line line{level, std::move(text)};
    auto it = std::find_if(recent_.begin(), recent_.end(), [&](const Recent& r) { return r.line == line; });
    if (it != recent_.end()) {
        Recent seen = std::move(*it);
        recent_.erase(it);
        // Measured from the last sighting, not the first, so a line arriving every 9 seconds stays
        // held back while it remains in the window.
        if (now - seen.lastSeen <= kQuietSpell) {
            ++seen.repeats;
            seen.lastSeen = now;
            recent_.push_front(std::move(seen));
            return;
        }
        Summarise(seen, out);
    }
    out.push_back(line);
    recent_.push_front({std::move(line), 0, now});
    // A ninth distinct line pushes out the one unseen longest, whose count then follows the new
    // line.
    if (recent_.size() > kWindow) {
        Summarise(recent_.back(), out);
        recent_.pop_back();
    }
}

void LogRepeatFilter::Flush(std::vector<Line>& out) {
    // Oldest first, the order their lines were written in.
    for (auto it = recent_.rbegin(); it != recent_.rend(); ++it)
        Summarise(*it, out);
    recent_.clear();
}

} // namespace engine
