#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using Bytes = std::vector<unsigned char>;

// One SQLite cell: NULL, INTEGER, REAL, TEXT or BLOB.
using SqliteValue = std::variant<std::monostate, int64_t, double, std::string, Bytes>;

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    // The extended result code; PrimaryCode() drops the extension (SQLITE_CORRUPT_* -> SQLITE_CORRUPT).
    int Code() const { return code_; }
    int PrimaryCode() const { return code_ & 0xff; }

private:
    int code_;
};

enum class SqliteOpen {
    Create,    // read and write, creating a missing file
    Existing,  // read and write an existing file only
    ReadOnly,  // read only; with WAL it still needs the "-shm" file or a folder to make it in
    Immutable, // read only, taking the file for one nobody writes: no lock, no journal read
};

// An open connection; closes on destruction. Every failing call throws SqliteError. A symbolic
// link is never opened.
class SqliteDb {
public:
    static SqliteDb Open(const std::filesystem::path& file, SqliteOpen mode = SqliteOpen::Create);

    void Exec(std::string_view sql);
    void SetBusyTimeout(int milliseconds);
    sqlite3* Handle() const { return db_.get(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    explicit SqliteDb(sqlite3* db) : db_(db) {}
    std::unique_ptr<sqlite3, Closer> db_;
};

// A prepared statement on a connection that outlives it.
class SqliteStatement {
public:
    SqliteStatement(const SqliteDb& db, std::string_view sql);

    void Bind(int index, const SqliteValue& value);
    // True while a row is ready; false once the statement is done.
    bool Step();
    // Resets for another run and clears the bindings.
    void Reset();

    SqliteValue Column(int index) const;
    int64_t ColumnInt(int index) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without Commit() (an exception, an early return).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteDb& db_;
    bool open_ = true;
};

} // namespace engine
