#pragma once

#include <filesystem>
#include <sys/stat.h>

namespace testing_support {

// The permission bits of `file` itself (a link is not followed); 0 when there is no such file.
inline mode_t ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace testing_support
