#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name; // file name without extension, as the catalogue knows it
    std::string path; // where it came from, for error messages
    std::string text;
};

// The game's read-only resource folder.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder next to the executable (an install), else the source tree's (a build tree).
    static std::filesystem::path Locate(const std::filesystem::path& executable);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path Path(std::string_view relative) const { return root_ / relative; }
    std::optional<std::string> LoadText(std::string_view relative) const;
    // Every file of the folder, sorted by file name; an empty list when the folder is missing. An
    // entry that is not a regular file (a named pipe, a folder named like a file) is logged and left.
    std::vector<TextAsset> LoadAllText(std::string_view folder, std::string_view extension = {}) const;

private:
    std::filesystem::path root_;
};

// The bytes of a regular file (a link to one is fine); nothing when there is no such file. Anything
// else in its place (a named pipe, a folder, a device) or a failed read gives nothing and is logged
// with the file's name.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

} // namespace engine
