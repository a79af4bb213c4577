#pragma once

#include "engine/prefs/PrefStore.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RdmNS {

// The SDK's ledger in the plain store: every key is "RDM_" and a name, and the registry
// "RDM_all_keys" lists each key ever written with its type ("RDM_open_times#1,"), so that the
// whole ledger can be sent to the server. Doubles are kept as their shortest invariant text.
class RdmStore {
public:
    static constexpr const char* PREFIX = "RDM_";
    static constexpr const char* ALL_KEYS = "RDM_all_keys";
    enum class Type { Int = 1, String = 2, Float = 3, Double = 4 };

    explicit RdmStore(engine::PrefStore& prefs) : prefs_(prefs) {}

    int GetInt(std::string_view name, int fallback = 0) const;
    void SetInt(std::string_view name, int value);
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    void SetString(std::string_view name, std::string_view value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    // A missing or empty entry reads as `fallback`; so does a text that is no number, which is
    // logged (the store may have been edited by hand).
    double GetDouble(std::string_view name, double fallback = 0) const;
    void SetDouble(std::string_view name, double value);

    // Every registered entry as text (ints in decimal, floats in their shortest form, doubles as
    // stored or "0" when missing), full key -> text, in the order the keys were first written.
    std::vector<std::pair<std::string, std::string>> AllEntries() const;

    bool Flush() { return prefs_.Flush(); }

private:
    void Register(const std::string& key, Type type);

    engine::PrefStore& prefs_;
};

} // namespace RdmNS
