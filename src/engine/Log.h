#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

std::string_view ToString(LogLevel level);
// Accepts "debug", "info", "warning", "error", "off" (any case); returns false on anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

// The platform log: plain text lines with a level. One process-wide sink, as a platform log is;
// tests swap the sink with LogCapture to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool Enabled(LogLevel level) { return level >= Level(); }

    // One line: control characters are escaped, and a line that repeats a recent one is counted
    // rather than written again (see LogRepeatFilter).
    static void Write(LogLevel level, std::string_view message);
    // Writes the repeat counts still held back (at the end of a run; SetSink does it too).
    static void Flush();

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Replaces the sink (the default writes "LEVEL message" lines to stderr); returns the old one.
    static Sink SetSink(Sink sink);

    // Hears every line written, before repeats are held back, on the thread that wrote it and
    // under the log's lock: a listener must be quick and must not log (LogMailbox hands the lines
    // to the main thread). Returns the id that removes it.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

} // namespace engine
