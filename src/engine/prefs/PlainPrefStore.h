#pragma once

#include "engine/prefs/SqlitePrefStore.h"

#include <filesystem>

namespace engine {

// Settings and other values the player may see: each value is stored in the clear with its type
// (numbers as SQLite numbers, strings as text), so the file reads fine in the sqlite3 shell.
class PlainPrefStore final : public SqlitePrefStore {
public:
    // Opens or creates the file; never throws (see PrefDatabase::Open for what happens to a bad file).
    explicit PlainPrefStore(std::filesystem::path file, PrefAccess access = PrefAccess::ReadWrite);

private:
    std::optional<SqliteValue> Encode(const std::string& key, const PrefValue& value) override;
};

} // namespace engine
