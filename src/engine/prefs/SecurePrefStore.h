#pragma once

#include "engine/prefs/Aead.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <filesystem>
#include <optional>

namespace engine {

// Values the player must not read or edit (coins, rewards, cash-out facts). Every value is sealed
// with AES-256-GCM under a per-install key kept in its own owner-only file; the key name and the
// value's type are bound into each seal, so a value copied under another name, or retyped, no
// longer opens. A value that does not open reads as absent and is logged by key name only: values
// of this store are never logged.
class SecurePrefStore final : public SqlitePrefStore {
public:
    // Opens or creates both files; never throws. A missing or broken key file is replaced by a new
    // key (the broken one is moved aside), after which the old values read as absent.
    SecurePrefStore(std::filesystem::path file, std::filesystem::path keyFile);

    const std::filesystem::path& KeyFile() const { return keyFile_; }

private:
    enum class KeyState {
        Ready,      // on disk and in use
        NotWritten, // new, in memory; written before the next save
        Unusable,   // the key file exists but could not be read: saving would orphan the values under it
    };

    void LoadKey(bool storeHadRows);
    void DecodeRows(std::vector<PrefRow> rows);
    std::optional<SqliteValue> Encode(const std::string& key, const PrefValue& value) override;
    bool PrepareSave() override;

    std::filesystem::path keyFile_;
    std::optional<SecretKey> key_;
    KeyState keyState_ = KeyState::Unusable;
};

} // namespace engine
