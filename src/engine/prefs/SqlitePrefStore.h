#pragma once

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefValue.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

// What both stores share: every read comes from a map loaded when the store opens; writes change
// the map and remember the key; Save() hands all remembered keys to the database in one
// transaction. How a value is written to its row is up to the store.
class SqlitePrefStore : public PrefStore {
public:
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    double GetDouble(std::string_view key, double fallback = 0.0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

    void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
    void SetLong(std::string_view key, int64_t value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetDouble(std::string_view key, double value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool Save() override;
    std::vector<std::string> Keys() const override;

    // The stored value with its type, or nothing.
    std::optional<PrefValue> Find(std::string_view key) const;
    bool HasPendingChanges() const { return clearAll_ || rewrite_ || !dirty_.empty(); }
    // False when the file could not be opened: the store then lives in memory and Save() fails.
    bool IsOpen() const { return database_.has_value(); }
    // Opened read-only: it holds what the file held, and Save() fails without a word (the folder's
    // owner said once that nothing is saved).
    bool IsReadOnly() const { return access_ == PrefAccess::ReadOnly; }
    const std::filesystem::path& File() const { return file_; }

protected:
    SqlitePrefStore(std::filesystem::path file, PrefAccess access)
        : file_(std::move(file)), access_(access) {}

    // Opens the file (see PrefDatabase::Open) and returns what it holds for the store to decode.
    PrefDatabase::Opened OpenDatabase();
    // Takes a decoded value from the file into memory (not a change to save).
    void AdoptLoaded(std::string key, PrefValue value);
    // Makes the next Save() write every value again, changed or not.
    void RequestRewrite() { rewrite_ = true; }

    // The row form of a value; nothing (after logging why) makes Save() fail.
    virtual std::optional<SqliteValue> Encode(const std::string& key, const PrefValue& value) = 0;
    // Runs before a save writes anything; false (after logging why) makes Save() fail.
    virtual bool PrepareSave() { return true; }
    // True for a store whose every row must be written again with each save.
    virtual bool RewritesEveryValue() const { return false; }
    // Store-wide records to commit with the save.
    virtual bool AddRecords(PrefChanges&) { return true; }
    // Runs once a save is committed.
    virtual void Committed() {}

private:
    void Set(std::string_view key, PrefValue value);
    template <class T> T Get(std::string_view key, T fallback) const;

    std::filesystem::path file_;
    PrefAccess access_;
    std::optional<PrefDatabase> database_;
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys whose row may differ from memory; a key in here that is not in values_ is a delete.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    bool rewrite_ = false;
};

} // namespace engine
