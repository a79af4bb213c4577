#include "engine/prefs/PrefDatabase.h"

#include "engine/Log.h"
#include "engine/prefs/MoveAside.h"

#include <sqlite3.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks our files (PRAGMA application_id) so that another program's database is never taken for
// a store; the layout version is PRAGMA user_version.
constexpr int64_t kApplicationId = 0x54505246; // "TPRF"
constexpr int64_t kLayoutVersion = 1;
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

void CreateLayout(SqliteDb& db) {
    SqliteTransaction tx(db);
    db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    db.Exec("PRAGMA application_id = " + std::to_string(kApplicationId));
    db.Exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    tx.Commit();
}

// True for an empty file that is ours to lay out; throws for any file that is not a store of ours.
bool CheckOwnership(SqliteDb& db) {
    const int64_t appId = QueryInt(db, "PRAGMA application_id");
    const int64_t tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema");
    if (appId == 0 && tables == 0) return true;
    if (appId != kApplicationId) throw Damaged{"it is not a preference store"};
    const int64_t version = QueryInt(db, "PRAGMA user_version");
    if (version > kLayoutVersion)
        throw Unusable{fmt::format("it was written by a newer version (layout {})", version)};
    return false;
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

std::pair<SqliteDb, std::vector<PrefRow>> OpenAndRead(const fs::path& file) {
    SqliteDb db = SqliteDb::Open(file);
    db.SetBusyTimeout(kBusyTimeoutMs);
    // Only reads until the file is known to be ours, so a file moved aside is kept byte for byte.
    CheckIntegrity(db);
    const bool fresh = CheckOwnership(db);
    // WAL keeps the last committed state readable whatever moment the process dies at; where the
    // file system cannot do WAL SQLite stays on its rollback journal, which is just as atomic.
    db.Exec("PRAGMA journal_mode = WAL");
    db.Exec("PRAGMA synchronous = FULL");
    if (fresh) CreateLayout(db);
    try {
        std::vector<PrefRow> rows = ReadRows(db);
        return {std::move(db), std::move(rows)};
    } catch (const SqliteError& e) {
        // A store file whose prefs table lost its columns is as broken as a garbage one.
        if (e.PrimaryCode() == SQLITE_ERROR) throw Damaged{e.what()};
        throw;
    }
}

} // namespace

PrefDatabase::Opened PrefDatabase::Open(const fs::path& file) {
    std::string damage;
    try {
        auto [db, rows] = OpenAndRead(file);
        return {PrefDatabase(file, std::move(db)), std::move(rows)};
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

    const std::optional<fs::path> moved = MoveAside(file);
    if (!moved) {
        Log::Error("prefs: {} is unreadable ({}) and could not be moved aside; changes will not be saved",
                   file.string(), damage);
        return {};
    }
    Log::Error("prefs: {} is unreadable ({}); moved it to {} and started an empty store", file.string(),
               damage, moved->string());
    try {
        auto [db, rows] = OpenAndRead(file);
        return {PrefDatabase(file, std::move(db)), std::move(rows)};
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
        tx.Commit();
        return true;
    } catch (const SqliteError& e) {
        Log::Error("prefs: could not save {} ({}); the changes stay pending", file_.string(), e.what());
        return false;
    }
}

} // namespace engine
