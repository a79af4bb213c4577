#include "platform/AnalyticsService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <system_error>

namespace {
using Json = nlohmann::ordered_json;
} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(AnalyticsFileSettings settings) : settings_(std::move(settings)) {
    std::error_code ec;
    const uintmax_t existing = std::filesystem::file_size(settings_.file, ec);
    size_ = ec ? 0 : existing;
}

std::filesystem::path JsonLinesAnalytics::RotatedPath(const std::filesystem::path& file) {
    std::filesystem::path rotated = file;
    rotated.replace_filename(file.stem().string() + ".1" + file.extension().string());
    return rotated;
}

std::string JsonLinesAnalytics::Now() const {
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(settings_.now());
    const auto ms = now.time_since_epoch().count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", std::chrono::floor<std::chrono::seconds>(now),
                       ms < 0 ? ms + 1000 : ms);
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Json params = Json::object();
    for (const AnalyticsParameter& p : parameters)
        params[p.name] = p.value;
    Json line;
    line["name"] = name;
    line["params"] = std::move(params);
    line["time"] = Now();
    WriteLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Json line;
    line["user_property"] = name;
    line["value"] = value;
    line["time"] = Now();
    WriteLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool JsonLinesAnalytics::Open() {
    if (!out_.is_open()) out_.open(settings_.file, std::ios::app | std::ios::binary);
    return out_.is_open() && out_.good();
}

bool JsonLinesAnalytics::Ready() {
    return !failed_ && Open();
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (failed_) return;
    const uintmax_t bytes = line.size() + 1;
    if (size_ > 0 && size_ + bytes > settings_.maxBytes) {
        out_.close();
        std::error_code ec;
        std::filesystem::rename(settings_.file, RotatedPath(settings_.file), ec);
        if (ec)
            engine::Log::Warning("analytics: could not move {} aside: {}", settings_.file.string(),
                                 ec.message());
        size_ = 0;
    }
    Open();
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        engine::Log::Warning("analytics: cannot write {}; events are dropped", settings_.file.string());
        failed_ = true;
        return;
    }
    size_ += bytes;
}

std::string_view ToString(AnalyticsStatus status) {
    switch (status) {
    case AnalyticsStatus::Available:
        return "Available";
    case AnalyticsStatus::NoDataFolder:
        return "NoDataFolder";
    case AnalyticsStatus::NotWritable:
        return "NotWritable";
    }
    return "Unknown";
}

AnalyticsStatus AnalyticsService::CheckDependencies() {
    if (!sink_) return AnalyticsStatus::NoDataFolder;
    return sink_->Ready() ? AnalyticsStatus::Available : AnalyticsStatus::NotWritable;
}

AnalyticsService::AnalyticsService(engine::Engine& engine) {
    if (engine.dataDir().empty()) return;
    sink_ = std::make_unique<JsonLinesAnalytics>(AnalyticsFileSettings{engine.dataDir() / kFileName});
}
