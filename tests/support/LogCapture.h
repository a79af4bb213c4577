/*
 * Installs itself as the log's sink for the length of a scope and keeps each line with its level,
 * so a test can search what was logged. The constructor saves the old sink and level and the
 * destructor puts both back, so nested captures must end in reverse order. Contains sees only
 * lines already delivered, while Occurrences flushes first.
 */
#pragma once

#include "engine/Log.h"

#include <cstdlib>
#include <string>
#include <string_view>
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
        previous_ = engine::Log::SetSink([this](engine::LogLevel l, std::string_view t) {
            lines_.push_back({l, std::string(t)});
        });
        previousLevel_ = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Debug);
    }
    ~LogCapture() {
        engine::Log::SetSink(std::move(previous_));
        engine::Log::SetLevel(previousLevel_);
    }
    // The installed sink holds this object's address, so the object must stay where it was built.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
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

    // How many times a line holding `part` was logged, counting the repeats the log held back
    // ("... (repeated N times)"); flushes the log first.
    int Occurrences(std::string_view part) {
        engine::Log::Flush();
        int n = 0;
        for (const Line& l : lines_) {
            if (l.text.find(part) == std::string::npos) continue;
            const std::string_view text = l.text;
            const size_t at = text.rfind(" (repeated ");
            if (at == std::string_view::npos || text.back() != ')') {
                ++n;
            } else if (text.substr(at) == " (repeated once)") {
                // atoi would read "once" as 0, so this form is counted apart.
                n += 1;
            } else {
                // Skips the 11 characters of " (repeated " and lets atoi stop at the next space:
                // "x (repeated 3 times)" adds 3, and a plain "x" line adds its own 1.
                n += std::atoi(std::string(text.substr(at + 11)).c_str());
            }
        }
        return n;
    }

private:
    engine::Log::Sink previous_;
    engine::LogLevel previousLevel_;
    std::vector<Line> lines_;
};

} // namespace testing_support
