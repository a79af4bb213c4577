/*
 * Keeps preference values sealed under a key from a separate file and ties them to the store's
 * latest save. Construction reads the rows, then the key, then (in the current layout) the
 * generation record, and adopts only rows that open and carry that generation. A save starts in
 * PrepareSave, which picks savingGeneration_; Encode and AddRecords seal under that number, and
 * Committed makes it the current one. Decoding and encoding share the associated data builders,
 * because a seal opens only with the bytes it was made with.
 */
#include "engine/prefs/SecurePrefStore.h"

#include "engine/Log.h"
#include "engine/prefs/KeyFile.h"
#include "engine/prefs/MoveAside.h"

#include <algorithm>
#include <bit>
#include <span>

namespace engine {
namespace {

// Lowest byte first whatever the machine, so the stored form does not depend on it: int32 258
// becomes 02 01 00 00. Going through the unsigned type keeps the shift of a negative number a
// plain bit shift.
template <class Int> void AppendLittleEndian(Bytes& out, Int value) {
    using U = std::make_unsigned_t<Int>;
    const U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(U); ++i)
        out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

template <class U> std::optional<U> ReadLittleEndian(std::span<const unsigned char> in) {
    // A length other than the type's exact width is refused rather than padded or cut;
    // FromPlaintext relies on this for its number types.
    if (in.size() != sizeof(U)) return std::nullopt;
    U bits = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        bits |= static_cast<U>(static_cast<U>(in[i]) << (8 * i));
    return bits;
}

// Numbers take 4 or 8 bytes; strings are their raw bytes with no length in front, so an empty
// string gives no bytes at all. The type is not written here and has to come back from the row's
// type code, which the seal binds.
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
        AppendLittleEndian(out, std::bit_cast<uint32_t>(std::get<float>(value)));
        break;
    case PrefType::Double:
        AppendLittleEndian(out, std::bit_cast<uint64_t>(std::get<double>(value)));
        break;
    case PrefType::String: {
        const std::string& s = std::get<std::string>(value);
        out.assign(s.begin(), s.end());
        break;
    }
    }
    return out;
}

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

// Legacy seals (before the write generation): the type code then the key name; the type has a
// fixed width, so no two pairs give the same bytes.
Bytes LegacyAssociatedData(PrefType type, std::string_view key) {
    Bytes out;
    out.reserve(1 + key.size());
    out.push_back(static_cast<unsigned char>(type));
    out.insert(out.end(), key.begin(), key.end());
    return out;
}

// The type code, the write generation (fixed width) and the key name.
Bytes AssociatedData(PrefType type, uint64_t generation, std::string_view key) {
    Bytes out;
    out.reserve(1 + sizeof generation + key.size());
    out.push_back(static_cast<unsigned char>(type));
    AppendLittleEndian(out, generation);
    out.insert(out.end(), key.begin(), key.end());
    return out;
}

// The generation record's own seal; type code 0 is no value's, so no row seal can stand for it.
const Bytes& GenerationAssociatedData() {
    static const Bytes data = [] {
        const std::string_view name = "store generation";
        Bytes out(1 + name.size(), 0);
        std::copy(name.begin(), name.end(), out.begin() + 1);
        return out;
    }();
    return data;
}

constexpr const char* kGenerationRecord = "generation";

// A row's cell in the current layout: the generation it was sealed in, in the clear (it is bound
// into the seal), then the seal.
struct GenerationSeal {
    uint64_t generation = 0;
    std::span<const unsigned char> sealed;
};

// The seal in the result is a view into cell, so cell must outlive it. A cell of exactly 8 bytes
// splits into its generation and an empty seal; a shorter one gives nullopt, so the read below
// always has its 8 bytes.
std::optional<GenerationSeal> SplitRow(const Bytes& cell) {
    if (cell.size() < SecurePrefStore::kGenerationSize) return std::nullopt;
    const std::span<const unsigned char> bytes(cell);
    const auto generation = ReadLittleEndian<uint64_t>(bytes.first(SecurePrefStore::kGenerationSize));
    return GenerationSeal{*generation, bytes.subspan(SecurePrefStore::kGenerationSize)};
}

} // namespace

SecurePrefStore::SecurePrefStore(std::filesystem::path file, std::filesystem::path keyFile, PrefAccess access)
    : SqlitePrefStore(std::move(file), access), keyFile_(std::move(keyFile)) {
    PrefDatabase::Opened opened = OpenDatabase();
    // LoadKey has to know whether rows exist, to tell a first run from a lost key, so the database
    // is opened first.
    LoadKey(!opened.rows.empty());
    if (!key_) return; // the reason was logged with the key; every value reads as absent
    if (opened.layout < 2) {
        DecodeLegacyRows(std::move(opened.rows));
    } else {
        ReadGeneration(opened.records, !opened.rows.empty());
        DecodeRows(std::move(opened.rows));
    }
}

// Every path that ends Unusable leaves key_ empty, and the constructor then decodes nothing. A new
// key is made only when the file is missing or a broken one has been moved aside, so an existing
// key file is not replaced in place.
void SecurePrefStore::LoadKey(bool storeHadRows) {
    KeyFileRead read = ReadKeyFile(keyFile_);
    if (read.status == KeyFileRead::Status::Loaded) {
        key_ = std::move(read.key);
        keyState_ = KeyState::Ready;
        return;
    }
    if (IsReadOnly()) {
        // Nothing may be made or moved: the values stay unread and nothing is saved.
        if (read.status != KeyFileRead::Status::Missing || storeHadRows)
            Log::Error("prefs: cannot use key file {} ({}); secure values read as absent", keyFile_.string(),
                       read.reason);
        keyState_ = KeyState::Unusable;
        return;
    }
    switch (read.status) {
    case KeyFileRead::Status::Loaded:
        return;
    case KeyFileRead::Status::Unreadable:
        // Do not replace a key that may be fine; this run keeps its secure values in memory only.
        Log::Error("prefs: cannot read key file {} ({}); secure values read as absent and will not be saved",
                   keyFile_.string(), read.reason);
        keyState_ = KeyState::Unusable;
        return;
    case KeyFileRead::Status::Broken:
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
    // On failure the new key stays in memory as NotWritten, and PrepareSave tries the file again
    // before values are sealed under it.
    keyState_ = CreateKeyFile(keyFile_, *key_) ? KeyState::Ready : KeyState::NotWritten;
}

// Needs key_ to be set. The caller builds the associated data for the layout the row was sealed
// in, so this one method opens legacy and current rows alike. An unknown type code, a seal that
// does not open and a plaintext of the wrong length all give nullopt.
std::optional<PrefValue> SecurePrefStore::Open(const PrefRow& row, std::span<const unsigned char> associated,
                                               std::span<const unsigned char> sealed) const {
    const std::optional<PrefType> type = PrefTypeFromCode(row.typeCode);
    if (!type) return std::nullopt;
    std::optional<Bytes> plain = Unseal(*key_, associated, sealed);
    if (!plain) return std::nullopt;
    std::optional<PrefValue> value = FromPlaintext(*type, *plain);
    Wipe(*plain);
    return value;
}

void SecurePrefStore::RefuseRow(const PrefRow& row, std::string_view why) const {
    Log::Error("prefs: secure value of '{}' in {} {}; it reads as absent", row.key, File().string(), why);
}

void SecurePrefStore::DecodeLegacyRows(std::vector<PrefRow> rows) {
    for (PrefRow& row : rows) {
        const Bytes* sealed = std::get_if<Bytes>(&row.value);
        const std::optional<PrefType> type = PrefTypeFromCode(row.typeCode);
        std::optional<PrefValue> value;
        if (sealed && type) value = Open(row, LegacyAssociatedData(*type, row.key), *sealed);
        if (!value) {
            RefuseRow(row, "failed authentication");
            continue;
        }
        AdoptLoaded(std::move(row.key), std::move(*value));
    }
    // With no value adopted there is nothing to seal again. Save can be called although the
    // constructor is still running: its body has begun, so the virtual hooks already resolve to
    // this class.
    if (IsReadOnly() || Keys().empty()) return;
    // A store from before the write generation is read once as it is and sealed again at once, so
    // that from now on a row copied back from an older save is refused.
    RequestRewrite();
    if (Save())
        Log::Info("prefs: sealed the values of {} with the store's write generation", File().string());
}

void SecurePrefStore::ReadGeneration(const std::map<std::string, SqliteValue>& records, bool storeHadRows) {
    const auto it = records.find(kGenerationRecord);
    const Bytes* sealed = it == records.end() ? nullptr : std::get_if<Bytes>(&it->second);
    std::optional<Bytes> plain;
    if (sealed) plain = Unseal(*key_, GenerationAssociatedData(), *sealed);
    if (plain) {
        // Stays empty if the opened record is not exactly 8 bytes long, and is then reported below
        // as damaged.
        generation_ = ReadLittleEndian<uint64_t>(*plain);
        Wipe(*plain);
    }
    // A store with neither a record nor rows is simply new, so it is not reported.
    if (!generation_ && (sealed || storeHadRows))
        Log::Error("prefs: the write generation of {} is {}; its secure values read as absent",
                   File().string(), sealed ? "damaged" : "missing");
}

void SecurePrefStore::DecodeRows(std::vector<PrefRow> rows) {
    for (PrefRow& row : rows) {
        const Bytes* cell = std::get_if<Bytes>(&row.value);
        const std::optional<GenerationSeal> split = cell ? SplitRow(*cell) : std::nullopt;
        const std::optional<PrefType> type = PrefTypeFromCode(row.typeCode);
        std::optional<PrefValue> value;
        if (split && type)
            value = Open(row, AssociatedData(*type, split->generation, row.key), split->sealed);
        if (!value) {
            RefuseRow(row, "failed authentication");
            continue;
        }
        // Genuine, but from another save than the store's last: an old row put back.
        highestGeneration_ = std::max(highestGeneration_, split->generation);
        // Without a known generation every row is refused, even a genuine one. highestGeneration_
        // was raised before this test, so a refused row still pushes the next save past its
        // number.
        if (!generation_ || split->generation != *generation_) {
            RefuseRow(row, fmt::format("is from save {} of the store, not its last ({})", split->generation,
                                       generation_ ? std::to_string(*generation_) : "unknown"));
            continue;
        }
        AdoptLoaded(std::move(row.key), std::move(*value));
    }
}

// Must succeed before Encode or AddRecords runs, since both use key_ and savingGeneration_. The
// new number is one past the larger of the last save and the highest genuine row seen: with a last
// save of 7 and a row from 9 it is 10, and a store with neither starts at 1.
bool SecurePrefStore::PrepareSave() {
    switch (keyState_) {
    case KeyState::Ready:
        break;
    case KeyState::NotWritten:
        if (!CreateKeyFile(keyFile_, *key_)) {
            Log::Error("prefs: no key file for {}; the changes stay pending", File().string());
            return false;
        }
        keyState_ = KeyState::Ready;
        break;
    case KeyState::Unusable:
        Log::Error("prefs: the key of {} is not usable; the changes stay pending", File().string());
        return false;
    }
    // Past every generation seen, so that no row of an earlier save can ever match again.
    savingGeneration_ = std::max(generation_.value_or(0), highestGeneration_) + 1;
    return true;
}

// The cell is the 8-byte generation followed by the seal, the form SplitRow takes apart. A new
// generation makes every earlier seal stale, which is why RewritesEveryValue is true: a value left
// out of a save would be refused at the next load.
std::optional<SqliteValue> SecurePrefStore::Encode(const std::string& key, const PrefValue& value) {
    Bytes plain = Plaintext(value);
    std::optional<Bytes> sealed = Seal(*key_, AssociatedData(TypeOf(value), savingGeneration_, key), plain);
    Wipe(plain);
    if (!sealed) {
        Log::Error("prefs: could not encrypt the value of '{}'; the changes stay pending", key);
        return std::nullopt;
    }
    Bytes cell;
    cell.reserve(kGenerationSize + sealed->size());
    AppendLittleEndian(cell, savingGeneration_);
    cell.insert(cell.end(), sealed->begin(), sealed->end());
    return cell;
}

// The record goes into the same PrefChanges as the rows, so one transaction moves both to the new
// generation; if they could part, the next load would refuse the rows.
bool SecurePrefStore::AddRecords(PrefChanges& changes) {
    Bytes plain;
    AppendLittleEndian(plain, savingGeneration_);
    std::optional<Bytes> sealed = Seal(*key_, GenerationAssociatedData(), plain);
    if (!sealed) {
        Log::Error("prefs: could not encrypt the write generation of {}; the changes stay pending",
                   File().string());
        return false;
    }
    changes.records[kGenerationRecord] = std::move(*sealed);
    return true;
}

// Belongs after a commit that went through. A failed save has to leave generation_ as it was,
// still matching the rows on disk.
void SecurePrefStore::Committed() {
    generation_ = savingGeneration_;
    highestGeneration_ = savingGeneration_;
}

} // namespace engine
