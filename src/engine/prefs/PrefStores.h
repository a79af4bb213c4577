#pragma once

#include "engine/prefs/PlainPrefStore.h"
#include "engine/prefs/SecurePrefStore.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace engine {

inline constexpr const char* kPlainPrefsFileName = "prefs.db";
inline constexpr const char* kSecurePrefsFileName = "secure.db";
inline constexpr const char* kSecureKeyFileName = "secure.key";

struct PrefStores {
    std::unique_ptr<PlainPrefStore> plain;
    std::unique_ptr<SecurePrefStore> secure;
};

// Opens both stores in the data folder, creating the folder when it is missing. Never fails: a
// store that cannot use its file lives in memory, logs why, and reports false from Save().
PrefStores OpenPrefStores(const std::filesystem::path& dataDir);

// The --dump-prefs listing: every plain key with its type and value, then the secure key names
// alone, so that a dump shared in a bug report carries no secure value.
void DumpPrefs(const PlainPrefStore& plain, const SecurePrefStore& secure, std::ostream& out);

} // namespace engine
