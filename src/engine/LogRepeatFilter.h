#pragma once

#include "engine/Log.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// Keeps a failure that repeats (a save refused every frame on a full disk) from flooding the log:
// a line that matches one of the last few distinct lines, seen again within a few seconds, is
// counted instead of written, and the count is written once as "<line> (repeated N times)" when
// the line leaves the window, comes back after a quiet spell, or the log is flushed.
class LogRepeatFilter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kWindow = 8;
    static constexpr Clock::duration kQuietSpell = std::chrono::seconds(10);

    struct Line {
        LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    // Appends to `out` what is to be written for this line: nothing when it only repeats.
    void Accept(LogLevel level, std::string text, Clock::time_point now, std::vector<Line>& out);
    // Appends the counts still held and forgets every line.
    void Flush(std::vector<Line>& out);

private:
    struct Recent {
        Line line;
        int64_t repeats = 0;
        Clock::time_point lastSeen;
    };
    static void Summarise(const Recent& recent, std::vector<Line>& out);

    std::deque<Recent> recent_; // the most recently seen first
};

} // namespace engine
