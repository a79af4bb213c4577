#pragma once

#include "engine/prefs/Aead.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Values the player must not read or edit (coins, rewards, cash-out facts). Every value is sealed
// with AES-256-GCM under a per-install key kept in its own owner-only file; the key name, the
// value's type and the store's write generation are bound into each seal, so a value copied under
// another name, retyped, or copied back from an earlier save no longer opens. Each save seals
// every value again under the next generation, which the store keeps in a sealed record of its
// own. A value that does not open reads as absent and is logged by key name only: values of this
// store are never logged. (A copy of the whole store, generation record and all, put back over it
// is not something a device can tell from the real thing: cash balances live on the reward server.)
class SecurePrefStore final : public SqlitePrefStore {
public:
    // The bytes of a row's cell before its seal: the generation it was sealed in.
    static constexpr size_t kGenerationSize = 8;

    // Opens or creates both files; never throws. A missing or broken key file is replaced by a new
    // key (the broken one is moved aside), after which the old values read as absent. A store made
    // before the write generation is read as it is and sealed again at once. Read-only access reads
    // with the key if there is one and never makes, moves or writes a file.
    SecurePrefStore(std::filesystem::path file, std::filesystem::path keyFile,
                    PrefAccess access = PrefAccess::ReadWrite);

    const std::filesystem::path& KeyFile() const { return keyFile_; }
    // The generation of the last save, when known.
    std::optional<uint64_t> Generation() const { return generation_; }

private:
    enum class KeyState {
        Ready,      // on disk and in use
        NotWritten, // new, in memory; written before the next save
        Unusable,   // the key file exists but could not be read: saving would orphan the values under it
    };

    void LoadKey(bool storeHadRows);
    void DecodeLegacyRows(std::vector<PrefRow> rows);
    void ReadGeneration(const std::map<std::string, SqliteValue>& records, bool storeHadRows);
    void DecodeRows(std::vector<PrefRow> rows);
    std::optional<PrefValue> Open(const PrefRow& row, std::span<const unsigned char> associated,
                                  std::span<const unsigned char> sealed) const;
    void RefuseRow(const PrefRow& row, std::string_view why) const;

    std::optional<SqliteValue> Encode(const std::string& key, const PrefValue& value) override;
    bool PrepareSave() override;
    bool RewritesEveryValue() const override { return true; }
    bool AddRecords(PrefChanges& changes) override;
    void Committed() override;

    std::filesystem::path keyFile_;
    std::optional<SecretKey> key_;
    KeyState keyState_ = KeyState::Unusable;
    std::optional<uint64_t> generation_;
    uint64_t highestGeneration_ = 0; // of any genuine row read, refused or not
    uint64_t savingGeneration_ = 0;
};

} // namespace engine
