#pragma once

#include "engine/Files.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

// Where the game's analytics events go. A real analytics SDK would be one more kind of sink.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    // Whether events can be taken now (the start-up's dependency check).
    virtual bool Ready() { return true; }
};

// The answer of the start-up's dependency check.
enum class AnalyticsStatus { Available, NoDataFolder, NotWritable };
std::string_view ToString(AnalyticsStatus status);

struct AnalyticsFileSettings {
    std::filesystem::path file;
    // A file that would grow past this moves aside (replacing the one moved aside before), so the
    // log keeps at most about twice this on disk.
    uintmax_t maxBytes = 1u << 20;
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
};

// The desktop's analytics service: one JSON object a line, {"name", "params", "time"} for an
// event and {"user_property", "value", "time"} for a user property, parameters in the order
// given, time as UTC with milliseconds. Each line goes to the file as it is written. The file is
// owner-only whatever the umask and never written through a link. A file that cannot be written is
// said once in the log and its events are dropped.
class JsonLinesAnalytics : public AnalyticsSink {
public:
    explicit JsonLinesAnalytics(AnalyticsFileSettings settings);

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    // Opens the file for appending; false when it cannot be written.
    bool Ready() override;

    // The file a full log moves to: "analytics.jsonl" -> "analytics.1.jsonl".
    static std::filesystem::path RotatedPath(const std::filesystem::path& file);

private:
    bool Open();
    void WriteLine(const std::string& line);
    std::string Now() const;

    AnalyticsFileSettings settings_;
    engine::UniqueFd out_;
    uintmax_t size_ = 0;
    bool failed_ = false;
};

// One per engine (engine.Service<AnalyticsService>()): the sink the game's analytics go to, by
// default the JSON-lines file "analytics.jsonl" in the data folder. With no data folder (some
// tests) nothing is written.
class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsService(engine::Engine& engine);

    AnalyticsSink* sink() { return sink_.get(); }
    AnalyticsStatus CheckDependencies();
    void Replace(std::unique_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }

private:
    std::unique_ptr<AnalyticsSink> sink_;
};
