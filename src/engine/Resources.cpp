/*
 * Finds the resource folder and reads files whole into memory. Single files and folder listings
 * both go through ReadRegularFile, and a read that fails yields no value or a shorter list.
 */
#include "engine/Resources.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // An installed resource may be a link (a packaged font, a shared art folder).
    FileRead read = ReadRegularFile(path, Links::Follow);
    if (read.Ok()) return std::move(read.bytes);
    // A missing file is left unlogged, so a caller can probe for an optional one.
    if (read.status != OpenedFile::Status::Missing)
        Log::Error("cannot read {}: {}", path.string(), read.reason);
    return std::nullopt;
}

std::filesystem::path Resources::Locate(const std::filesystem::path& executable) {
    // With an error code, a candidate that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    std::filesystem::path dir = executable.parent_path();
    for (const auto& candidate : {dir / "resources", dir / ".." / "share" / "lotusgem" / "resources"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
#ifdef TESSAL_DEFAULT_RESOURCE_DIR
    // Returned without checking that the folder exists.
    return TESSAL_DEFAULT_RESOURCE_DIR;
#else
    return dir / "resources";
#endif
}

std::optional<std::string> Resources::LoadText(std::string_view relative) const {
    return ReadFile(Path(relative));
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder, std::string_view extension) const {
    std::vector<TextAsset> out;
    std::error_code ec;
    std::filesystem::path dir = Path(folder);
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // The extension includes its dot: ".txt" matches "a.txt", while "txt" matches nothing.
        if (!extension.empty() && entry.path().extension() != extension) continue;
        // A sub-folder of a listing is no file of it, unless its name says it should have been one.
        if (extension.empty() && entry.is_directory(ec)) continue;
        FileRead read = ReadRegularFile(entry.path(), Links::Follow);
        if (!read.Ok()) {
            Log::Error("cannot read resource {}: {}", entry.path().string(), read.reason);
            continue;
        }
        out.push_back({entry.path().stem().string(), entry.path().string(), std::move(read.bytes)});
    }
    // Directory iteration order is unspecified; sorting by path gives the same order on every run.
    std::sort(out.begin(), out.end(), [](const TextAsset& a, const TextAsset& b) { return a.path < b.path; });
    return out;
}

} // namespace engine
