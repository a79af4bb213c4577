/*
 * Wraps SQLite handles in owners that release them and turns its error codes into SqliteError.
 * SqliteDb opens the connection; a SqliteStatement prepared on it is bound, stepped until Step
 * gives false, and reset for the next round, with Column reading the current row.
 * SqliteTransaction rolls back in its destructor unless Commit went through, so an exception in
 * between undoes the work.
 */
#include "engine/prefs/Sqlite.h"

#include <cctype>
#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {
namespace {

// sqlite3_errmsg describes the connection's latest call, so this has to run before any other call
// on db. Without a handle, only the general text for rc is left.
[[noreturn]] void Throw(sqlite3* db, int rc, std::string_view what) {
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteError(rc, fmt::format("{}: {}", what, detail));
}

} // namespace

void SqliteDb::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

namespace {

// A path as an SQLite file URI, so that a query parameter can follow it.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Bytes outside the plain set are percent-encoded one by one, so a '?' in a folder name
    // becomes %3F and cannot start the query, and a space becomes %20.
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

} // namespace

SqliteDb SqliteDb::Open(const std::filesystem::path& file, SqliteOpen mode) {
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_NOFOLLOW;
    std::string name = file.string();
    switch (mode) {
    case SqliteOpen::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case SqliteOpen::Existing:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case SqliteOpen::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case SqliteOpen::Immutable:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // Tells SQLite that the file will not change, so it takes no locks and does not look for
        // changes.
        name = FileUri(file) + "?immutable=1";
        break;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // Owned before rc is checked, because a failed open usually still hands back a handle that
    // must be closed; the throw below closes it through db.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        const int code = raw ? sqlite3_extended_errcode(raw) : rc;
        Throw(raw, code, "open");
    }
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

void SqliteDb::Exec(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Throw(db_.get(), sqlite3_extended_errcode(db_.get()), text);
}

void SqliteDb::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_.get(), milliseconds);
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(const SqliteDb& db, std::string_view sql) : db_(db.Handle()) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    statement_.reset(raw);
    if (rc != SQLITE_OK) Throw(db_, sqlite3_extended_errcode(db_), fmt::format("prepare '{}'", sql));
}

// Parameters count from 1, while the columns in Column count from 0. SQLITE_TRANSIENT makes SQLite
// copy text and blobs, so value need not outlive the call.
void SqliteStatement::Bind(int index, const SqliteValue& value) {
    sqlite3_stmt* s = statement_.get();
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(s, index);
    } else if (const int64_t* i = std::get_if<int64_t>(&value)) {
        rc = sqlite3_bind_int64(s, index, *i);
    } else if (const double* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(s, index, *d);
    } else if (const std::string* t = std::get_if<std::string>(&value)) {
        rc = sqlite3_bind_text64(s, index, t->data(), t->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        const Bytes& b = std::get<Bytes>(value);
        // A zero-length blob still has to be a blob, not NULL, so never pass a null pointer.
        static const unsigned char empty = 0;
        rc = sqlite3_bind_blob64(s, index, b.empty() ? &empty : b.data(), b.size(), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Throw(db_, rc, "bind");
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Throw(db_, sqlite3_extended_errcode(db_), "step");
}

// A reset alone keeps the old bindings, so they are cleared separately. The result of
// sqlite3_reset is dropped, as it repeats the failure Step has already thrown.
void SqliteStatement::Reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

SqliteValue SqliteStatement::Column(int index) const {
    sqlite3_stmt* s = statement_.get();
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_INTEGER:
        return int64_t{sqlite3_column_int64(s, index)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, index);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        // The length is asked for after the text, since fetching the text may convert it; using it
        // also keeps null bytes inside the string.
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, index)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(s, index));
        if (!data) return Bytes{};
        return Bytes(data, data + sqlite3_column_bytes(s, index));
    }
    default:
        return std::monostate{};
    }
}

int64_t SqliteStatement::ColumnInt(int index) const {
    return sqlite3_column_int64(statement_.get(), index);
}

SqliteTransaction::SqliteTransaction(SqliteDb& db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a file locked by another writer fails here
    // and not halfway through the writes.
    db_.Exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (!open_) return;
    try {
        db_.Exec("ROLLBACK");
    } catch (const SqliteError&) {
        // SQLite may already have rolled back on its own (disk full); nothing is left to undo.
    }
}

void SqliteTransaction::Commit() {
    db_.Exec("COMMIT");
    // Reached only when COMMIT did not throw; otherwise the rollback is left to the destructor.
    open_ = false;
}

} // namespace engine
