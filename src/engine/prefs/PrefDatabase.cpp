#include "engine/prefs/PrefDatabase.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/prefs/MoveAside.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks our files (PRAGMA application_id) so that another program's database is never taken for
// a store; the layout version is PRAGMA user_version.
constexpr int64_t kApplicationId = 0x54505246; // "TPRF"
// Save() runs on the game's frame; waiting longer for another process's lock would freeze it.
constexpr int kBusyTimeoutMs = 250;

// The file is not a store we can read: move it aside.
struct Damaged {
    std::string reason;
};
// The file may be fine but cannot be used now (or by this version): leave it alone.
struct Unusable {
    std::string reason;
};

bool IsDamage(const SqliteError& e) {
    const int code = e.PrimaryCode();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

int64_t QueryInt(SqliteDb& db, std::string_view sql) {
    SqliteStatement s(db, sql);
    return s.Step() ? s.ColumnInt(0) : 0;
}

void CheckIntegrity(SqliteDb& db) {
    SqliteStatement check(db, "PRAGMA quick_check(1)");
    if (!check.Step()) throw Damaged{"integrity check gave no answer"};
    SqliteValue verdict = check.Column(0);
    const std::string* text = std::get_if<std::string>(&verdict);
    if (!text || *text != "ok") throw Damaged{text ? *text : "integrity check failed"};
}

constexpr const char* kRecordsTable =
    "CREATE TABLE IF NOT EXISTS records(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

void CreateLayout(SqliteDb& db) {
    SqliteTransaction tx(db);
    db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    db.Exec(kRecordsTable);
    db.Exec("PRAGMA application_id = " + std::to_string(kApplicationId));
    db.Exec("PRAGMA user_version = " + std::to_string(PrefDatabase::kLayoutVersion));
    tx.Commit();
}

// The layout of a store of ours, or 0 for an empty database (an earlier version could leave one
// when it stopped between creating a file and laying it out); throws for any other file.
int64_t CheckOwnership(SqliteDb& db) {
    const int64_t appId = QueryInt(db, "PRAGMA application_id");
    const int64_t tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema");
    if (appId == 0 && tables == 0) return 0;
    if (appId != kApplicationId) throw Damaged{"it is not a preference store"};
    const int64_t version = QueryInt(db, "PRAGMA user_version");
    if (version > PrefDatabase::kLayoutVersion)
        throw Unusable{fmt::format("it was written by a newer version (layout {})", version)};
    return std::max<int64_t>(version, 1);
}

std::vector<PrefRow> ReadRows(SqliteDb& db) {
    std::vector<PrefRow> rows;
    SqliteStatement select(db, "SELECT key, type, value FROM prefs");
    while (select.Step()) {
        SqliteValue key = select.Column(0);
        if (!std::holds_alternative<std::string>(key)) continue; // only a hand edit can make one
        rows.push_back({std::get<std::string>(std::move(key)), select.ColumnInt(1), select.Column(2)});
    }
    return rows;
}

std::map<std::string, SqliteValue> ReadRecords(SqliteDb& db) {
    std::map<std::string, SqliteValue> records;
    SqliteStatement select(db, "SELECT name, value FROM records");
    while (select.Step()) {
        SqliteValue name = select.Column(0);
        if (const std::string* text = std::get_if<std::string>(&name)) records[*text] = select.Column(1);
    }
    return records;
}

// Reads the rows of an opened file; a file whose tables lost their columns is as broken as a
// garbage one.
void ReadContent(SqliteDb& db, PrefDatabase::Opened& opened) {
    try {
        opened.rows = ReadRows(db);
        if (opened.layout >= 2) opened.records = ReadRecords(db);
    } catch (const SqliteError& e) {
        if (e.PrimaryCode() == SQLITE_ERROR) throw Damaged{e.what()};
        throw;
    }
}

// Looks at the file and its journals before SQLite does: SQLite would wait for ever on a named
// pipe, and a file of ours is never empty (see CreateStore). True when the store file exists.
bool CheckFiles(const fs::path& file, PrefAccess access) {
    for (const char* suffix : kSqliteSidecars) {
        const fs::path side = file.string() + suffix;
        OpenedFile opened = OpenRegularFile(side, Links::Refuse);
        if (opened.status == OpenedFile::Status::Refused)
            throw Damaged{fmt::format("its journal {}: {}", side.filename().string(), opened.reason)};
    }
    OpenedFile opened = OpenRegularFile(file, Links::Refuse);
    switch (opened.status) {
    case OpenedFile::Status::Missing:
        return false;
    case OpenedFile::Status::Refused:
        throw Damaged{opened.reason};
    case OpenedFile::Status::Failed:
        throw Unusable{opened.reason};
    case OpenedFile::Status::Open:
        break;
    }
    if (opened.info.st_size == 0) throw Damaged{"the file is empty"};
    // Files an earlier version made took the umask; SQLite gives its journals the file's mode.
    if (access == PrefAccess::ReadWrite && (opened.info.st_mode & 077) != 0) {
        if (::fchmod(opened.fd.Get(), kOwnerOnly) == 0)
            Log::Warning("prefs: {} was readable by others; made it owner-only", file.string());
        else
            Log::Warning("prefs: {} is readable by others and cannot be changed", file.string());
    }
    return true;
}

// A new store is laid out under a temporary name and then linked into place, so the name never
// shows an empty or half-made file, whatever moment the process stops at.
void CreateStore(const fs::path& file) {
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".new-XXXXXX")).string();
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.Valid())
        throw Unusable{fmt::format("cannot create a file in its folder: {}", std::strerror(errno))};
    ::fchmod(fd.Get(), kOwnerOnly);
    fd.Close();
    try {
        SqliteDb db = SqliteDb::Open(temp, SqliteOpen::Existing);
        db.Exec("PRAGMA journal_mode = WAL");
        CreateLayout(db);
    } catch (const SqliteError& e) {
        for (const char* suffix : kSqliteSidecars)
            ::unlink((temp + suffix).c_str());
        ::unlink(temp.c_str());
        throw Unusable{fmt::format("cannot lay out a new store: {}", e.what())};
    }
    std::string error;
    if (!PlaceWithoutReplacing(temp, file, error))
        throw Unusable{"cannot put a new store in place: " + error};
}

std::pair<SqliteDb, PrefDatabase::Opened> OpenForWriting(const fs::path& file) {
    if (!CheckFiles(file, PrefAccess::ReadWrite)) CreateStore(file);
    SqliteDb db = SqliteDb::Open(file, SqliteOpen::Existing);
    db.SetBusyTimeout(kBusyTimeoutMs);
    // Only reads until the file is known to be ours, so a file moved aside is kept byte for byte.
    CheckIntegrity(db);
    PrefDatabase::Opened opened;
    opened.layout = CheckOwnership(db);
    // WAL keeps the last committed state readable whatever moment the process dies at; where the
    // file system cannot do WAL SQLite stays on its rollback journal, which is just as atomic.
    db.Exec("PRAGMA journal_mode = WAL");
    db.Exec("PRAGMA synchronous = FULL");
    if (opened.layout == 0) {
        CreateLayout(db);
        opened.layout = PrefDatabase::kLayoutVersion;
    }
    ReadContent(db, opened);
    return {std::move(db), std::move(opened)};
}

PrefDatabase::Opened ReadFrom(SqliteDb& db) {
    CheckIntegrity(db);
    PrefDatabase::Opened opened;
    opened.layout = CheckOwnership(db);
    if (opened.layout > 0) ReadContent(db, opened);
    return opened;
}

PrefDatabase::Opened OpenForReading(const fs::path& file) {
    if (!CheckFiles(file, PrefAccess::ReadOnly)) return {};
    try {
        SqliteDb db = SqliteDb::Open(file, SqliteOpen::ReadOnly);
        return ReadFrom(db);
    } catch (const SqliteError& e) {
        // A WAL file needs its "-shm" file, which a folder we may not write to cannot get.
        if (e.PrimaryCode() != SQLITE_READONLY && e.PrimaryCode() != SQLITE_CANTOPEN) throw;
    }
    std::error_code ec;
    if (fs::file_size(file.string() + "-wal", ec) > 0 && !ec)
        Log::Warning("prefs: the last changes to {} are in its journal, which cannot be read without writing "
                     "to the folder; they are left out",
                     file.string());
    SqliteDb db = SqliteDb::Open(file, SqliteOpen::Immutable);
    return ReadFrom(db);
}

} // namespace

PrefDatabase::Opened PrefDatabase::OpenWritable(const fs::path& file) {
    auto [db, opened] = OpenForWriting(file);
    opened.database = PrefDatabase(file, std::move(db), opened.layout);
    return std::move(opened);
}

PrefDatabase::Opened PrefDatabase::Open(const fs::path& file, PrefAccess access) {
    std::string damage;
    try {
        return access == PrefAccess::ReadOnly ? OpenForReading(file) : OpenWritable(file);
    } catch (const SqliteError& e) {
        if (!IsDamage(e)) {
            Log::Error("prefs: cannot open {} ({}); changes will not be saved", file.string(), e.what());
            return {};
        }
        damage = e.what();
    } catch (const Damaged& d) {
        damage = d.reason;
    } catch (const Unusable& u) {
        Log::Error("prefs: cannot use {} ({}); left it untouched, changes will not be saved", file.string(),
                   u.reason);
        return {};
    }

    if (access == PrefAccess::ReadOnly) {
        Log::Error("prefs: {} is unreadable ({}); left it as it is", file.string(), damage);
        return {};
    }
    const std::optional<fs::path> moved = MoveAside(file);
    if (!moved) {
        Log::Error("prefs: {} is unreadable ({}) and could not be moved aside; changes will not be saved",
                   file.string(), damage);
        return {};
    }
    Log::Error("prefs: {} is unreadable ({}); moved it to {} and started an empty store", file.string(),
               damage, moved->string());
    try {
        return OpenWritable(file);
    } catch (const SqliteError& e) {
        Log::Error("prefs: cannot create {} ({}); changes will not be saved", file.string(), e.what());
    } catch (const Damaged& d) {
        Log::Error("prefs: cannot create {} ({}); changes will not be saved", file.string(), d.reason);
    } catch (const Unusable& u) {
        Log::Error("prefs: cannot create {} ({}); changes will not be saved", file.string(), u.reason);
    }
    return {};
}

bool PrefDatabase::Commit(const PrefChanges& changes) {
    try {
        SqliteTransaction tx(db_);
        if (layout_ < kLayoutVersion) {
            db_.Exec(kRecordsTable);
            db_.Exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
        }
        if (changes.clearAll) db_.Exec("DELETE FROM prefs");
        if (!changes.writes.empty()) {
            SqliteStatement write(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)");
            for (const PrefRow& row : changes.writes) {
                write.Bind(1, row.key);
                write.Bind(2, row.typeCode);
                write.Bind(3, row.value);
                write.Step();
                write.Reset();
            }
        }
        if (!changes.deletes.empty()) {
            SqliteStatement erase(db_, "DELETE FROM prefs WHERE key = ?");
            for (const std::string& key : changes.deletes) {
                erase.Bind(1, key);
                erase.Step();
                erase.Reset();
            }
        }
        if (!changes.records.empty()) {
            SqliteStatement write(db_, "INSERT OR REPLACE INTO records(name, value) VALUES(?, ?)");
            for (const auto& [name, value] : changes.records) {
                write.Bind(1, name);
                write.Bind(2, value);
                write.Step();
                write.Reset();
            }
        }
        tx.Commit();
        layout_ = kLayoutVersion;
        return true;
    } catch (const SqliteError& e) {
        Log::Error("prefs: could not save {} ({}); the changes stay pending", file_.string(), e.what());
        return false;
    }
}

} // namespace engine
