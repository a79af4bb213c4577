/*
 * Swaps the process-wide log sink for one that stores lines, and puts the old sink and level back
 * on destruction. Nested captures must therefore end in reverse order.
 */
#pragma once

#include "engine/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Collects every log line written while it lives, and restores the previous sink after.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink holds this object's address, which is why copying is deleted. The text is
        // copied because a string_view does not own its characters.
        previous_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) {
            lines_.push_back({l, std::string(t)});
        });
        previousLevel_ = engine::Log::Level();
        // Lowered so that debug lines are captured as well, after the old level has been saved.
        engine::Log::SetLevel(engine::LogLevel::Debug);
    }
    ~LogCapture() {
        engine::Log::SetSink(std::move(previous_));
        engine::Log::SetLevel(previousLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // The level must match exactly; a more severe line with the same text does not count.
    bool Contains(std::string_view part, engine::LogLevel level) const {
        for (const Line& l : lines_)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    bool Contains(std::string_view part) const {
        for (const Line& l : lines_)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    engine::Log::Sink previous_;
    engine::LogLevel previousLevel_;
    std::vector<Line> lines_;
};

} // namespace testing_support
