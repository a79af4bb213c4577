#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/Sqlite.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One row of a store file: the key, the stored type's code and the encoded value.
struct PrefRow {
    std::string key;
    int64_t typeCode = 0;
    SqliteValue value;
};

// Everything one Save() writes, applied in one transaction: the optional wipe first, then each
// write or delete.
struct PrefChanges {
    bool clearAll = false;
    std::vector<PrefRow> writes;
    std::vector<std::string> deletes;
};

// The SQLite file behind a store: table prefs(key, type, value), WAL journal, full sync.
class PrefDatabase {
public:
    struct Opened;

    // Opens or creates the file and reads every row. A file that is not a usable store (garbage,
    // truncated, another program's database) is moved aside, logged, and replaced by an empty
    // store. Gives no database (and logs) when the file cannot be used at all, such as an
    // unwritable folder or a store from a newer version; the caller then runs on memory alone.
    static Opened Open(const std::filesystem::path& file);

    // One transaction; on failure nothing of it is applied, the reason is logged, false returned.
    bool Commit(const PrefChanges& changes);

    const std::filesystem::path& File() const { return file_; }

private:
    PrefDatabase(std::filesystem::path file, SqliteDb db) : file_(std::move(file)), db_(std::move(db)) {}

    std::filesystem::path file_;
    SqliteDb db_;
};

struct PrefDatabase::Opened {
    std::optional<PrefDatabase> database;
    std::vector<PrefRow> rows;
};

} // namespace engine
