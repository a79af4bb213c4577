#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A typed key-value preference store. Writes stay in memory until Save() commits them in one
// transaction, so a crash never leaves half a save behind. A missing key, or one stored with another
// type, reads as the given default.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual int64_t GetLong(std::string_view key, int64_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual double GetDouble(std::string_view key, double fallback = 0.0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetLong(std::string_view key, int64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Commits every change since the last save in one transaction; returns false (and logs) when
    // the disk refused it, keeping the changes pending for the next save.
    virtual bool Save() = 0;
    bool Flush() { return Save(); }

    // Key names in sorted order (for --dump-prefs and tools).
    virtual std::vector<std::string> Keys() const = 0;
};

} // namespace engine
