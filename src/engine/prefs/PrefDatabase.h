#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/Sqlite.h"

#include <filesystem>
#include <map>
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
// write or delete, and the store-wide records (which a wipe keeps).
struct PrefChanges {
    bool clearAll = false;
    std::vector<PrefRow> writes;
    std::vector<std::string> deletes;
    std::map<std::string, SqliteValue> records;
};

// Whether a store may change its files. Read-only opens never create, move or rewrite a file:
// for a folder we may not write to, and for --dump-prefs while the game may be running.
enum class PrefAccess { ReadWrite, ReadOnly };

// The SQLite file behind a store: table prefs(key, type, value) and table records(name, value) for
// store-wide records, WAL journal, full sync.
class PrefDatabase {
public:
    struct Opened;
    // 1: the prefs table alone; 2: the records table too. A file of layout 1 becomes layout 2 with
    // its first commit.
    static constexpr int64_t kLayoutVersion = 2;

    // Opens the file and reads every row. A missing file is created whole under a temporary name
    // and then given its name, so a store file that is empty or not a regular file was never one
    // of ours. A file that is not a usable store (empty, garbage, truncated, another program's
    // database, a named pipe or a folder) is moved aside, logged, and replaced by an empty store.
    // Gives no database (and logs) when the file cannot be used at all, such as an unwritable
    // folder or a store from a newer version; the caller then runs on memory alone. Read-only
    // access reads what it can and gives no database.
    static Opened Open(const std::filesystem::path& file, PrefAccess access = PrefAccess::ReadWrite);

    // One transaction; on failure nothing of it is applied, the reason is logged, false returned.
    bool Commit(const PrefChanges& changes);

    const std::filesystem::path& File() const { return file_; }

private:
    static Opened OpenWritable(const std::filesystem::path& file);
    PrefDatabase(std::filesystem::path file, SqliteDb db, int64_t layout)
        : file_(std::move(file)), db_(std::move(db)), layout_(layout) {}

    std::filesystem::path file_;
    SqliteDb db_;
    int64_t layout_;
};

struct PrefDatabase::Opened {
    std::optional<PrefDatabase> database;
    std::vector<PrefRow> rows;
    std::map<std::string, SqliteValue> records;
    int64_t layout = kLayoutVersion; // the layout the file was read in
};

} // namespace engine
