/*
 * Passes log messages to one process-wide sink under a mutex and converts levels to and from text.
 * Filtering by level happens in the header's templates, so a direct call to Write reaches the sink
 * whatever the level.
 */
#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Atomic because it is read and set without the sink mutex.
std::atomic<LogLevel> g_level{LogLevel::Info};
std::mutex g_sinkMutex;

void WriteToStderr(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so the length is passed along; "%.*s" takes
    // it as an int.
    std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(message.size()), message.data());
}

// Callers hold g_sinkMutex. The sink is created on first use, so logging from another file's
// static initialisation finds it ready.
Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "DEBUG";
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    case LogLevel::Off:
        return "OFF";
    }
    return "?";
}

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        std::string name(ToString(l));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (name == lower) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::Level() {
    return g_level;
}

void Log::Write(LogLevel level, std::string_view message) {
    // The network-time worker may log too, so the sink is guarded.
    std::lock_guard lock(g_sinkMutex);
    // An empty sink drops the message. The sink runs with the mutex held, so it must not log or
    // swap sinks itself.
    if (CurrentSink()) CurrentSink()(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

} // namespace engine
