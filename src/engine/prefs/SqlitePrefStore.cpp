/*
 * Serves preferences from an in-memory map and records which keys may differ from the database, so
 * that one commit can bring the file up to date. A subclass calls OpenDatabase, decodes the rows
 * it gets back and passes them to AdoptLoaded, which marks nothing as changed. Setters and deletes
 * then edit values_ and mark keys in dirty_. Save turns those marks into a single PrefChanges,
 * with the subclass encoding the values and adding its own records.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include "engine/Log.h"

namespace engine {

// The stored type must match T exactly; nothing is converted. After SetInt("k", 5), GetLong("k",
// 9) returns 9.
template <class T> T SqlitePrefStore::Get(std::string_view key, T fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

int32_t SqlitePrefStore::GetInt(std::string_view key, int32_t fallback) const {
    return Get(key, fallback);
}
int64_t SqlitePrefStore::GetLong(std::string_view key, int64_t fallback) const {
    return Get(key, fallback);
}
float SqlitePrefStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}
double SqlitePrefStore::GetDouble(std::string_view key, double fallback) const {
    return Get(key, fallback);
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

std::optional<PrefValue> SqlitePrefStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqlitePrefStore::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Economy code writes on every change; an unchanged value need not cost a disk write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // Repeated writes leave one mark, so a save carries just the latest value.
    dirty_.emplace(key);
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
    // Marked even when the key is not in memory: its row may be one that failed to load.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    dirty_.emplace(key);
}

// The single marks go because the clear covers them. A key set afterwards is marked anew, so the
// next save carries both the clear and that write.
void SqlitePrefStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// Any failure returns before the marks are cleared, so a later call tries the same changes again.
// With nothing pending it succeeds even on a read-only store.
bool SqlitePrefStore::Save() {
    if (!HasPendingChanges()) return true;
    if (IsReadOnly()) return false;
    if (!database_) {
        Log::Error("prefs: {} is not open; the changes stay pending", file_.string());
        return false;
    }
    if (!PrepareSave()) return false;

    PrefChanges changes;
    changes.clearAll = clearAll_;
    const auto write = [&](const std::string& key, const PrefValue& value) {
        std::optional<SqliteValue> encoded = Encode(key, value);
        if (!encoded) return false;
        changes.writes.push_back({key, static_cast<int64_t>(TypeOf(value)), std::move(*encoded)});
        return true;
    };
    // With a and b marked and only a still in values_, b becomes a delete here and a becomes a
    // write below.
    for (const std::string& key : dirty_)
        if (!values_.contains(key)) changes.deletes.push_back(key);
    if (RewritesEveryValue()) {
        for (const auto& [key, value] : values_)
            if (!write(key, value)) return false;
    } else {
        for (const std::string& key : dirty_)
            if (const auto it = values_.find(key); it != values_.end() && !write(key, it->second))
                return false;
    }
    if (!AddRecords(changes) || !database_->Commit(changes)) return false;
    dirty_.clear();
    clearAll_ = false;
    rewrite_ = false;
    Committed();
    return true;
}

std::vector<std::string> SqlitePrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

PrefDatabase::Opened SqlitePrefStore::OpenDatabase() {
    PrefDatabase::Opened opened = PrefDatabase::Open(file_, access_);
    database_ = std::move(opened.database);
    return opened;
}

void SqlitePrefStore::AdoptLoaded(std::string key, PrefValue value) {
    values_.insert_or_assign(std::move(key), std::move(value));
}

} // namespace engine
