/*
 * Implements the typed preference interface on one sorted map from key to a variant value. The
 * typed getters and setters funnel into Get and Put, where the C++ type of the argument picks the
 * variant alternative. Changes take effect at once, and derived classes can reach the map and both
 * helpers.
 */
#pragma once

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefValue.h"

#include <map>

namespace engine {

// A store that lives in memory only: the stand-in until the real stores are opened, and the base
// of their in-memory view.
class MemoryPrefStore : public PrefStore {
public:
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override { return Get(key, fallback); }
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const override { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0.0f) const override { return Get(key, fallback); }
    double GetDouble(std::string_view key, double fallback = 0.0) const override {
        return Get(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        // Turned into a std::string so that T is deduced as the type the variant holds, not as a
        // view.
        return Get(key, std::string(fallback));
    }

    void SetInt(std::string_view key, int32_t value) override { Put(key, value); }
    void SetLong(std::string_view key, int64_t value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetDouble(std::string_view key, double value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key) override {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }
    void DeleteAll() override { values_.clear(); }
    // There is nothing to commit, so saving succeeds.
    bool Save() override { return true; }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> out;
        // Walking the map gives the sorted order that the interface promises.
        for (auto& [k, v] : values_)
            out.push_back(k);
        return out;
    }

protected:
    // The stored type must match T exactly, with no conversion: a 5 stored by SetInt reads through
    // GetLong as the fallback.
    template <class T> T Get(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }
    // Replaces the old value together with its type.
    void Put(std::string_view key, PrefValue v) { values_[std::string(key)] = std::move(v); }

    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace engine
