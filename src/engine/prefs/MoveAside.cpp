/*
 * Renames a file and its SQLite sidecars to an unused name as one group. FreeName picks a target
 * whose sidecar names are free too, then MoveAside moves the sidecars and, last of all, the file
 * itself.
 */
#include "engine/prefs/MoveAside.h"

#include "engine/Log.h"

#include <chrono>
#include <fmt/format.h>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A dangling link counts as existing, and so does a path whose status cannot be read; only a
// definite "not found" makes a name free.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// The sidecar names matter as well, because rename silently replaces a file already standing at
// its target.
bool NameTaken(const fs::path& candidate) {
    if (Exists(candidate)) return true;
    for (const char* suffix : kSqliteSidecars)
        if (Exists(candidate.string() + suffix)) return true;
    return false;
}

fs::path FreeName(const fs::path& file) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    const std::string base = fmt::format("{}.broken-{}", file.string(), seconds);
    fs::path candidate = base;
    for (int n = 2; NameTaken(candidate); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

bool MoveOne(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Log::Error("prefs: could not move {} aside to {}: {}", from.string(), to.string(), ec.message());
    return !ec;
}

} // namespace

std::optional<fs::path> MoveAside(const fs::path& file) {
    const fs::path target = FreeName(file);
    // Sidecars first: a journal left behind under the old name would be replayed into the new,
    // empty database that takes the old name.
    for (const char* suffix : kSqliteSidecars) {
        const fs::path side = file.string() + suffix;
        // Absent sidecars are skipped. A failed move ends here, with the main file still under its
        // old name.
        if (Exists(side) && !MoveOne(side, target.string() + suffix)) return std::nullopt;
    }
    // A missing main file is no failure: the target name is returned all the same.
    if (Exists(file) && !MoveOne(file, target)) return std::nullopt;
    return target;
}

} // namespace engine
