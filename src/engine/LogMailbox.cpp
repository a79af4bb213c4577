#include "engine/LogMailbox.h"

#include "engine/Engine.h"

#include <utility>

namespace engine {

LogMailbox::LogMailbox(Engine& engine) {
    // Under the log's lock: only queue here, never log.
    listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // A flood between two frames (or an engine that is not stepped) keeps its first lines.
        if (queued_.size() < kMaxQueued) queued_.push_back({level, std::string(text)});
    });
    engine.AddPhaseHook(FramePhase::Input, [this](Engine&) { Deliver(); });
}

LogMailbox::~LogMailbox() {
    Log::RemoveListener(listener_);
}

void LogMailbox::Subscribe(const Life& owner, Subscriber subscriber) {
    subscribers_.push_back({owner, std::move(subscriber)});
}

void LogMailbox::Deliver() {
    std::vector<Line> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(queued_);
    }
    std::erase_if(subscribers_, [](const Entry& e) { return !e.owner || !e.owner->alive; });
    if (subscribers_.empty()) return;
    // A subscriber may subscribe another or log: what it logs waits for the next frame.
    const std::vector<Entry> now = subscribers_;
    for (const Line& line : lines)
        for (const Entry& entry : now)
            if (entry.owner->alive) entry.subscriber(line.level, line.text);
}

} // namespace engine
