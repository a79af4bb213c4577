/*
 * Keeps typed values under prefixed names in a PrefStore and can list them again as text. Each
 * setter first enters the full key and its type in a registry string and then writes the value;
 * AllEntries walks that registry and lets the type digit choose how to read the value. Getters do
 * not look at the registry, so a key that was put in the store without a setter can be read but is
 * not listed.
 */
#include "rdm/RdmStore.h"

#include "rdm/RdmBase.h"

#include <fmt/format.h>

namespace RdmNS {
namespace {

std::string RdmKey(std::string_view name) {
    return std::string(RdmStore::PREFIX) + std::string(name);
}

} // namespace

// Appends "key#type," unless that very item is already there, so repeated writes do not lengthen
// the registry. The digits are stored data: renumbering Type would make existing registries read
// with the wrong getter.
void RdmStore::Register(const std::string& key, Type type) {
    const std::string entry = fmt::format("{}#{},", key, static_cast<int>(type));
    const std::string registry = prefs_.GetString(ALL_KEYS);
    if (registry.find(entry) == std::string::npos) prefs_.SetString(ALL_KEYS, registry + entry);
}

int RdmStore::GetInt(std::string_view name, int fallback) const {
    return prefs_.GetInt(RdmKey(name), fallback);
}

void RdmStore::SetInt(std::string_view name, int value) {
    const std::string key = RdmKey(name);
    Register(key, Type::Int);
    prefs_.SetInt(key, value);
}

std::string RdmStore::GetString(std::string_view name, std::string_view fallback) const {
    return prefs_.GetString(RdmKey(name), fallback);
}

void RdmStore::SetString(std::string_view name, std::string_view value) {
    const std::string key = RdmKey(name);
    Register(key, Type::String);
    prefs_.SetString(key, value);
}

float RdmStore::GetFloat(std::string_view name, float fallback) const {
    return prefs_.GetFloat(RdmKey(name), fallback);
}

void RdmStore::SetFloat(std::string_view name, float value) {
    const std::string key = RdmKey(name);
    Register(key, Type::Float);
    prefs_.SetFloat(key, value);
}

double RdmStore::GetDouble(std::string_view name, double fallback) const {
    const std::string text = prefs_.GetString(RdmKey(name));
    if (text.empty()) return fallback;
    const auto value = RdmBase::ParseDouble(text);
    if (!value) {
        RdmBase::Log(fmt::format("ledger entry {} is no number, read as {}", RdmKey(name), fallback));
        return fallback;
    }
    return *value;
}

void RdmStore::SetDouble(std::string_view name, double value) {
    const std::string key = RdmKey(name);
    Register(key, Type::Double);
    prefs_.SetString(key, RdmBase::DoubleToStirng(value));
}

std::vector<std::pair<std::string, std::string>> RdmStore::AllEntries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    // A key registered under two types has two items in the registry; the later one replaces the
    // text but keeps the first one's place.
    auto put = [&entries](const std::string& key, std::string text) {
        for (auto& [k, v] : entries)
            if (k == key) {
                v = std::move(text);
                return;
            }
        entries.emplace_back(key, std::move(text));
    };
    const std::string registry = prefs_.GetString(ALL_KEYS);
    std::size_t start = 0;
    for (std::size_t comma; (comma = registry.find(',', start)) != std::string::npos; start = comma + 1) {
        const std::string_view entry(registry.data() + start, comma - start);
        const std::size_t hash = entry.rfind('#');
        // The type is one character after the last '#', so an item is two longer than the index of
        // its '#': "RDM_a#1" has it at 5 and is 7 long.
        if (hash == std::string_view::npos || hash + 2 != entry.size()) continue; // not written by us
        const std::string key(entry.substr(0, hash));
        switch (entry.back()) {
        case '1':
            put(key, std::to_string(prefs_.GetInt(key)));
            break;
        case '2':
            put(key, prefs_.GetString(key));
            break;
        case '3':
            put(key, RdmBase::FloatToStirng(prefs_.GetFloat(key)));
            break;
        case '4':
            // HasKey tells a missing double from one stored as empty text, which is listed as
            // empty.
            put(key, prefs_.HasKey(key) ? prefs_.GetString(key) : "0");
            break;
        default:
            break;
        }
    }
    return entries;
}

} // namespace RdmNS
