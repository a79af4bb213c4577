/*
 * Opens the plain and the secure store of one data folder and prints what they hold. Opening first
 * settles whether the folder can be written, then hands the resulting access mode to both stores,
 * so that they agree on it. The dump needs stores that are already open and works from their key
 * lists, fetching values from the plain one alone.
 */
#include "engine/prefs/PrefStores.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <fmt/format.h>
#include <system_error>

namespace engine {

PrefStores OpenPrefStores(const std::filesystem::path& dataDir, PrefAccess access) {
    std::string reason;
    if (access == PrefAccess::ReadWrite) {
        std::error_code ec;
        // Asked before CreatePrivateFolder runs, since afterwards a new folder and an old one look
        // alike; only a folder that was already there gets the write test.
        const bool existed = std::filesystem::is_directory(dataDir, ec);
        if (!CreatePrivateFolder(dataDir, reason)) {
            Log::Error("prefs: cannot create the data folder {}: {}", dataDir.string(), reason);
        } else if (existed && !CanCreateFilesIn(dataDir, reason)) {
            Log::Error("prefs: the data folder {} cannot be written ({}): the game reads what it holds, and "
                       "nothing will be saved",
                       dataDir.string(), reason);
            access = PrefAccess::ReadOnly;
        }
    }
    PrefStores stores;
    // Also true when the caller asked for ReadOnly, not just after the downgrade above.
    stores.readOnly = access == PrefAccess::ReadOnly;
    stores.plain = std::make_unique<PlainPrefStore>(dataDir / kPlainPrefsFileName, access);
    stores.secure = std::make_unique<SecurePrefStore>(dataDir / kSecurePrefsFileName,
                                                      dataDir / kSecureKeyFileName, access);
    return stores;
}

void DumpPrefs(const PlainPrefStore& plain, const SecurePrefStore& secure, std::ostream& out) {
    const std::vector<std::string> plainKeys = plain.Keys();
    out << fmt::format("plain prefs: {} ({} keys)\n", plain.File().string(), plainKeys.size());
    for (const std::string& key : plainKeys) {
        const std::optional<PrefValue> value = plain.Find(key);
        if (!value) continue;
        out << fmt::format("  {} ({}) = {}\n", QuoteForDisplay(key), ToString(TypeOf(*value)),
                           ToDisplayText(*value));
    }
    const std::vector<std::string> secureKeys = secure.Keys();
    out << fmt::format("secure prefs: {} ({} keys, values hidden)\n", secure.File().string(),
                       secureKeys.size());
    for (const std::string& key : secureKeys)
        out << fmt::format("  {}\n", QuoteForDisplay(key));
}

} // namespace engine
