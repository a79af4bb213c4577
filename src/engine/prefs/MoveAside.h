#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Renames a damaged file to "<name>.broken-<unix time>" (with "-2", "-3"... when that name is taken)
// so that it is kept for a look later but no longer used. Sidecar files that belong to it
// ("<name>-wal", "<name>-shm", "<name>-journal") move along as "<new name>-wal" and so on.
// Returns the new path, or nothing (and logs) when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// The files SQLite keeps beside a database, named by their suffix.
inline constexpr const char* kSqliteSidecars[] = {"-wal", "-shm", "-journal"};

} // namespace engine
