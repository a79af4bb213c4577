/*
 * Appends analytics records, one JSON object a line, to a size-limited file. LogEvent and
 * SetUserProperty build the object, stamp it through Now and pass it to WriteLine, which rotates,
 * opens and appends in that order. size_ follows the length of the current file, and failed_ ends
 * writing for good once it is set. AnalyticsService owns the sink and has none when the data
 * folder is empty, until Replace supplies one.
 */
#include "platform/AnalyticsService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace {
using AnalyticsJson = nlohmann::ordered_json;
} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(AnalyticsFileSettings settings) : settings_(std::move(settings)) {
    // Starting from the length an earlier run left makes the limit hold across runs; a file that
    // cannot be measured, such as a missing one, counts as empty.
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
    // Before 1970 the remainder is negative while floor rounds the seconds down, so -1 ms becomes
    // 23:59:59 with 999 ms, not -001.
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(settings_.now());
    const auto ms = now.time_since_epoch().count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", std::chrono::floor<std::chrono::seconds>(now),
                       ms < 0 ? ms + 1000 : ms);
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Made an object up front so that an event without parameters writes {} and not null. A
    // repeated name keeps its first place and takes the last value.
    AnalyticsJson params = AnalyticsJson::object();
    for (const AnalyticsParameter& p : parameters)
        params[p.name] = p.value;
    AnalyticsJson line;
    line["name"] = name;
    line["params"] = std::move(params);
    line["time"] = Now();
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would throw out of the
    // logging call.
    WriteLine(line.dump(-1, ' ', false, AnalyticsJson::error_handler_t::replace));
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    AnalyticsJson line;
    line["user_property"] = name;
    line["value"] = value;
    line["time"] = Now();
    WriteLine(line.dump(-1, ' ', false, AnalyticsJson::error_handler_t::replace));
}

bool JsonLinesAnalytics::Open() {
    if (out_.Valid()) return true;
    engine::UniqueFd fd(::open(settings_.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                               engine::kOwnerOnly));
    // The umask may have widened a new file, and an older run's file may be wider still.
    if (!fd.Valid() || ::fchmod(fd.Get(), engine::kOwnerOnly) != 0) return false;
    out_ = std::move(fd);
    return true;
}

// The check really opens the file, so it creates an empty one when none exists.
bool JsonLinesAnalytics::Ready() {
    return !failed_ && Open();
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (failed_) return;
    const std::string text = line + '\n';
    // An empty file is never rotated, so a single line longer than the limit is still written.
    // With the default 1048576, a file of 1048500 bytes takes a 76-byte line and moves aside for a
    // 77-byte one.
    if (size_ > 0 && size_ + text.size() > settings_.maxBytes) {
        // Closed first because an open descriptor follows the renamed file; Open then creates a
        // new one under the old name.
        out_.Close();
        std::error_code ec;
        std::filesystem::rename(settings_.file, RotatedPath(settings_.file), ec);
        if (ec)
            engine::Log::Warning("analytics: could not move {} aside: {}", settings_.file.string(),
                                 ec.message());
        size_ = 0;
    }
    if (!Open() || !engine::WriteAll(out_.Get(), text.data(), text.size())) {
        engine::Log::Warning("analytics: cannot write {} ({}); events are dropped", settings_.file.string(),
                             std::strerror(errno));
        // Nothing clears this, so later lines return at the top and Ready answers false.
        failed_ = true;
        return;
    }
    size_ += text.size();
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
