/*
 * Finds the resource directory and reads files from it as raw bytes. A single file that cannot be
 * opened comes back as an empty optional, while a folder load logs the unreadable file and carries
 * on with the others.
 */
#include "engine/Resources.h"

#include "engine/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is tested: copying an empty file sets the fail bit on `ss`, yet it
    // still counts as read and gives an empty string.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::filesystem::path Resources::Locate(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path dir = executable.parent_path();
    // The first existing directory wins. An empty executable path makes both candidates relative
    // to the working directory.
    for (const auto& candidate : {dir / "resources", dir / ".." / "share" / "lotusgem" / "resources"})
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
#ifdef TESSAL_DEFAULT_RESOURCE_DIR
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
        if (!entry.is_regular_file(ec)) continue;
        // The extension is compared with its dot, as in ".xml"; an empty one accepts every regular
        // file.
        if (!extension.empty() && entry.path().extension() != extension) continue;
        auto text = ReadFile(entry.path());
        if (!text) {
            Log::Error("cannot read resource {}", entry.path().string());
            continue;
        }
        out.push_back({entry.path().stem().string(), entry.path().string(), std::move(*text)});
    }
    // Directory order is unspecified, so sorting keeps results repeatable. The order is textual:
    // "level10" comes before "level2".
    std::sort(out.begin(), out.end(), [](const TextAsset& a, const TextAsset& b) { return a.path < b.path; });
    return out;
}

} // namespace engine
