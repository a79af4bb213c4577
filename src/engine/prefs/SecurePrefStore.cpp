/*
 * Keeps preference values encrypted in SQLite rows, with the key in a separate file. The
 * constructor reads the rows, gets a key, then unseals each row into the map that the base class
 * reads from. On a save the base class calls PrepareSave first and then Encode for each changed
 * value, which turns it into bytes and seals them. Loading and saving must agree on the byte
 * layout and on AssociatedData, so changing either makes values already stored unreadable.
 */
#include "engine/prefs/SecurePrefStore.h"

#include "engine/Log.h"
#include "engine/prefs/KeyFile.h"
#include "engine/prefs/MoveAside.h"

#include <bit>

namespace engine {
namespace {

// Lowest byte first whatever the machine's own order, so the stored form does not depend on it. An
// int32_t of 300 (0x12c) becomes 2c 01 00 00.
template <class Int> void AppendLittleEndian(Bytes& out, Int value) {
    using U = std::make_unsigned_t<Int>;
    // The unsigned type carries a negative number as its two's complement bits: -2 becomes fe ff
    // ff ff.
    const U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(U); ++i)
        out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

template <class U> std::optional<U> ReadLittleEndian(const Bytes& in) {
    // Only the exact size is accepted; a shorter or longer input is refused, not padded or cut.
    if (in.size() != sizeof(U)) return std::nullopt;
    U bits = 0;
    // Each byte is widened to U before the shift, because a promoted int could not take the shifts
    // of up to 56 that a 64-bit value needs.
    for (size_t i = 0; i < sizeof(U); ++i)
        bits |= static_cast<U>(static_cast<U>(in[i]) << (8 * i));
    return bits;
}

Bytes Plaintext(const PrefValue& value) {
    Bytes out;
    switch (TypeOf(value)) {
    case PrefType::Int:
        AppendLittleEndian(out, std::get<int32_t>(value));
        break;
    case PrefType::Long:
        AppendLittleEndian(out, std::get<int64_t>(value));
        break;
    case PrefType::Float:
        // The bits are stored rather than the number, so -0.0 and NaN come back exactly as they
        // were.
        AppendLittleEndian(out, std::bit_cast<uint32_t>(std::get<float>(value)));
        break;
    case PrefType::Double:
        AppendLittleEndian(out, std::bit_cast<uint64_t>(std::get<double>(value)));
        break;
    case PrefType::String: {
        // Raw bytes with no terminator or length prefix: the size of the plaintext marks the end,
        // so a zero byte inside the string survives.
        const std::string& s = std::get<std::string>(value);
        out.assign(s.begin(), s.end());
        break;
    }
    }
    return out;
}

// The inverse of Plaintext. A number whose byte count does not fit its type gives nothing, while a
// string takes any length, including zero.
std::optional<PrefValue> FromPlaintext(PrefType type, const Bytes& plain) {
    switch (type) {
    case PrefType::Int:
        if (auto bits = ReadLittleEndian<uint32_t>(plain)) return static_cast<int32_t>(*bits);
        return std::nullopt;
    case PrefType::Long:
        if (auto bits = ReadLittleEndian<uint64_t>(plain)) return static_cast<int64_t>(*bits);
        return std::nullopt;
    case PrefType::Float:
        if (auto bits = ReadLittleEndian<uint32_t>(plain)) return std::bit_cast<float>(*bits);
        return std::nullopt;
    case PrefType::Double:
        if (auto bits = ReadLittleEndian<uint64_t>(plain)) return std::bit_cast<double>(*bits);
        return std::nullopt;
    case PrefType::String:
        return std::string(plain.begin(), plain.end());
    }
    return std::nullopt;
}

// The type code then the key name: the type has a fixed width, so no two pairs give the same bytes.
Bytes AssociatedData(PrefType type, std::string_view key) {
    Bytes out;
    out.reserve(1 + key.size());
    // An Int named "hp" gives 01 68 70, and a String of the same name gives 05 68 70.
    out.push_back(static_cast<unsigned char>(type));
    out.insert(out.end(), key.begin(), key.end());
    return out;
}

} // namespace

SecurePrefStore::SecurePrefStore(std::filesystem::path file, std::filesystem::path keyFile)
    : SqlitePrefStore(std::move(file)), keyFile_(std::move(keyFile)) {
    // The rows come first because LoadKey needs to know whether there were any, and decoding comes
    // last because it needs the key.
    std::vector<PrefRow> rows = OpenDatabase();
    LoadKey(!rows.empty());
    DecodeRows(std::move(rows));
}

// Sets key_ and keyState_ together: Ready and NotWritten come with a key, Unusable leaves key_
// empty. Encode depends on this. storeHadRows only chooses the log message for a missing file.
void SecurePrefStore::LoadKey(bool storeHadRows) {
    KeyFileRead read = ReadKeyFile(keyFile_);
    switch (read.status) {
    case KeyFileRead::Status::Loaded:
        key_ = std::move(read.key);
        keyState_ = KeyState::Ready;
        return;
    case KeyFileRead::Status::Unreadable:
        // Do not replace a key that may be fine; this run keeps its secure values in memory only.
        Log::Error("prefs: cannot read key file {} ({}); secure values read as absent and will not be saved",
                   keyFile_.string(), read.reason);
        keyState_ = KeyState::Unusable;
        return;
    case KeyFileRead::Status::Broken:
        // The broken file has to leave its path before a new key is written there. If it cannot be
        // moved, no key is made.
        if (const auto moved = MoveAside(keyFile_))
            Log::Error("prefs: key file {} is broken ({}); moved it to {} and made a new key",
                       keyFile_.string(), read.reason, moved->string());
        else {
            Log::Error("prefs: key file {} is broken ({}) and cannot be moved aside; secure values will not "
                       "be saved",
                       keyFile_.string(), read.reason);
            keyState_ = KeyState::Unusable;
            return;
        }
        break;
    case KeyFileRead::Status::Missing:
        if (storeHadRows)
            Log::Error(
                "prefs: key file {} is missing; made a new key, the stored secure values read as absent",
                keyFile_.string());
        else
            Log::Info("prefs: made a new key file {}", keyFile_.string());
        break;
    }
    key_ = SecretKey::Generate();
    if (!key_) {
        Log::Error("prefs: the random generator failed; secure values will not be saved");
        keyState_ = KeyState::Unusable;
        return;
    }
    // A failed write is not final: the new key serves from memory, and PrepareSave tries the file
    // again.
    keyState_ = CreateKeyFile(keyFile_, *key_) ? KeyState::Ready : KeyState::NotWritten;
}

void SecurePrefStore::DecodeRows(std::vector<PrefRow> rows) {
    if (!key_) return; // the reason was logged with the key; every value reads as absent
    for (PrefRow& row : rows) {
        const std::optional<PrefType> type = PrefTypeFromCode(row.typeCode);
        const Bytes* sealed = std::get_if<Bytes>(&row.value);
        std::optional<Bytes> plain;
        if (type && sealed) plain = Unseal(*key_, AssociatedData(*type, row.key), *sealed);
        std::optional<PrefValue> value = plain ? FromPlaintext(*type, *plain) : std::nullopt;
        // Done before the check below, so that the path that skips the row wipes the bytes as
        // well.
        if (plain) Wipe(*plain);
        // An unknown type code, a cell that is not a blob, a seal that does not open and a number
        // of the wrong length all end here. The row is not marked as changed, so it stays in the
        // file until a save replaces or deletes it.
        if (!value) {
            Log::Error("prefs: secure value of '{}' in {} failed authentication; it reads as absent", row.key,
                       File().string());
            continue;
        }
        AdoptLoaded(std::move(row.key), std::move(*value));
    }
}

bool SecurePrefStore::PrepareSave() {
    switch (keyState_) {
    case KeyState::Ready:
        return true;
    case KeyState::NotWritten:
        // The key must be on disk before any row sealed with it, or the next run could not open
        // that row.
        if (!CreateKeyFile(keyFile_, *key_)) {
            Log::Error("prefs: no key file for {}; the changes stay pending", File().string());
            return false;
        }
        keyState_ = KeyState::Ready;
        return true;
    case KeyState::Unusable:
        Log::Error("prefs: the key of {} is not usable; the changes stay pending", File().string());
        return false;
    }
    return false;
}

std::optional<SqliteValue> SecurePrefStore::Encode(const std::string& key, const PrefValue& value) {
    Bytes plain = Plaintext(value);
    // Save() calls PrepareSave() first and stops when it returns false, so key_ holds a key here.
    // The type and name must be the ones stored in the row, as DecodeRows rebuilds the associated
    // data from them.
    std::optional<Bytes> sealed = Seal(*key_, AssociatedData(TypeOf(value), key), plain);
    Wipe(plain);
    if (!sealed) {
        Log::Error("prefs: could not encrypt the value of '{}'; the changes stay pending", key);
        return std::nullopt;
    }
    return std::move(*sealed);
}

} // namespace engine
