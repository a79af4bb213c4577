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
    bool readOnly = false; // the folder could not be written: what it holds is read, nothing saved
};

// Opens both stores in the data folder, creating the folder (owner-only) when it is missing.
// Never fails: a store that cannot use its file lives in memory, logs why, and reports false from
// Save(). A folder that exists but cannot be written is read as it is, and said so once.
// ReadOnly access never creates, moves or writes anything (--dump-prefs).
PrefStores OpenPrefStores(const std::filesystem::path& dataDir, PrefAccess access = PrefAccess::ReadWrite);

// The --dump-prefs listing: every plain key with its type and value, then the secure key names
// alone, so that a dump shared in a bug report carries no secure value.
void DumpPrefs(const PlainPrefStore& plain, const SecurePrefStore& secure, std::ostream& out);

} // namespace engine
