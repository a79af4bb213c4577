/*
 * Passes log lines from several threads to one replaceable sink and to a list of listeners, all
 * under a single lock. Write escapes the message, gives it to the listeners, then runs it through
 * the repeat filter, whose output goes to the sink; listeners therefore hear repeats that the sink
 * does not get at once. Counts held in the filter come out on Flush, on a change of sink or at
 * exit. The lock is not recursive, so a sink or listener must not log or call the locking Log
 * functions itself.
 */
#include "engine/Log.h"

#include "engine/Escape.h"
#include "engine/LogRepeatFilter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Info};
std::mutex g_sinkMutex;

void WriteToStderr(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so the lengths are passed along.
    std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    // Made on first use, so logging from another file's static initialiser finds a working sink.
    static Log::Sink sink = WriteToStderr;
    return sink;
}

struct LogListenerEntry {
    int id;
    Log::Listener listener;
};

std::vector<LogListenerEntry>& Listeners() {
    static std::vector<LogListenerEntry> listeners;
    return listeners;
}

LogRepeatFilter& Repeats() {
    static LogRepeatFilter filter;
    return filter;
}

// With the sink lock held.
void Emit(const std::vector<LogRepeatFilter::Line>& lines) {
    // An empty function as the sink turns output off; calling it would throw.
    if (!CurrentSink()) return;
    for (const LogRepeatFilter::Line& line : lines)
        CurrentSink()(line.level, line.text);
}

void FlushLocked() {
    std::vector<LogRepeatFilter::Line> lines;
    Repeats().Flush(lines);
    Emit(lines);
}

// Counts still held when the process ends are written then. Registered after the sink and the
// filter exist, so it runs before they are destroyed.
void FlushAtExit() {
    Log::Flush();
}

void FlushAtExitOnce() {
    static const bool registered = (CurrentSink(), Repeats(), std::atexit(FlushAtExit) == 0);
    (void)registered;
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
    // Both sides are compared in lower case, so Warning matches WARNING. Surrounding spaces are
    // not trimmed, and out keeps its value when nothing matches.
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
    FlushAtExitOnce();
    std::vector<LogRepeatFilter::Line> lines;
    // Escaped once up front, so listeners, filter and sink all work on the same single-line text.
    const std::string escaped = EscapeControlCharacters(message);
    for (const LogListenerEntry& entry : Listeners())
        entry.listener(level, escaped);
    Repeats().Accept(level, escaped, LogRepeatFilter::Clock::now(), lines);
    Emit(lines);
}

int Log::AddListener(Listener listener) {
    static int nextId = 0;
    std::lock_guard lock(g_sinkMutex);
    // Ids count up from 1 under the lock and are not handed out again, so a stale id cannot remove
    // a later listener.
    Listeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(g_sinkMutex);
    // An unknown id removes nothing. Since listeners are called under this lock, none is still
    // running in another thread once its removal returns.
    std::erase_if(Listeners(), [id](const LogListenerEntry& e) { return e.id == id; });
}

void Log::Flush() {
    std::lock_guard lock(g_sinkMutex);
    FlushLocked();
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    // The old sink gets the counts of its own lines; the new one starts with no line held back.
    FlushLocked();
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

} // namespace engine
