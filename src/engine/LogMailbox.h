#pragma once

#include "engine/Log.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The log's lines for main-thread code: lines written on any thread (the network-time worker
// logs too) are queued as they are written and handed to the subscribers at the start of the
// next frame, in the order they were written. One per engine: engine.Service<LogMailbox>().
class LogMailbox {
public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;
    static constexpr std::size_t kMaxQueued = 1000; // lines a frame; later ones are dropped

    explicit LogMailbox(Engine& engine);
    ~LogMailbox();
    LogMailbox(const LogMailbox&) = delete;
    LogMailbox& operator=(const LogMailbox&) = delete;

    // `subscriber` hears the lines of the frames to come while `owner` lives.
    void Subscribe(const Life& owner, Subscriber subscriber);
    // Hands the queued lines on (the engine calls it at the start of each frame).
    void Deliver();

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    struct Entry {
        Life owner;
        Subscriber subscriber;
    };

    int listener_ = 0;
    std::mutex mutex_;
    std::vector<Line> queued_;
    std::vector<Entry> subscribers_;
};

} // namespace engine
