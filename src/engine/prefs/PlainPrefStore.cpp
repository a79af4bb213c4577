/*
 * Converts preference values to and from SQLite cells stored in the clear. The constructor opens
 * the database, decodes each row by its stored type code and hands the good ones to AdoptLoaded;
 * Encode does the reverse for saving. Decode and Encode must stay mirror images, or values would
 * come back changed or be dropped at the next start.
 */
#include "engine/prefs/PlainPrefStore.h"

#include "engine/Log.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Numbers in the row may have been edited by hand, so an integer is accepted where a real was written.
std::optional<double> AsReal(const SqliteValue& cell) {
    if (const double* d = std::get_if<double>(&cell)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(&cell)) return static_cast<double>(*i);
    // SQLite turns a NaN into NULL on the way in.
    if (std::holds_alternative<std::monostate>(cell)) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// Gives nothing when the cell's kind or range does not fit the type, so a bad value is dropped,
// not bent into shape.
std::optional<PrefValue> Decode(PrefType type, const SqliteValue& cell) {
    switch (type) {
    case PrefType::Int: {
        const int64_t* i = std::get_if<int64_t>(&cell);
        // SQLite integers have 64 bits: 2147483648 is refused here, where a bare cast would turn
        // it into another number.
        if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(*i);
    }
    case PrefType::Long: {
        const int64_t* i = std::get_if<int64_t>(&cell);
        if (!i) return std::nullopt;
        return *i;
    }
    case PrefType::Float: {
        const std::optional<double> d = AsReal(cell);
        // Out of float range only by a hand edit; converting it would be undefined.
        if (!d || (std::isfinite(*d) && std::fabs(*d) > std::numeric_limits<float>::max()))
            return std::nullopt;
        // Infinities and NaN get this far, since only finite values are held to the float range,
        // and both survive the cast.
        return static_cast<float>(*d);
    }
    case PrefType::Double: {
        const std::optional<double> d = AsReal(cell);
        if (!d) return std::nullopt;
        return *d;
    }
    case PrefType::String: {
        const std::string* s = std::get_if<std::string>(&cell);
        if (!s) return std::nullopt;
        return *s;
    }
    }
    return std::nullopt;
}

} // namespace

PlainPrefStore::PlainPrefStore(std::filesystem::path file, PrefAccess access)
    : SqlitePrefStore(std::move(file), access) {
    for (PrefRow& row : OpenDatabase().rows) {
        const std::optional<PrefType> type = PrefTypeFromCode(row.typeCode);
        // An unknown type code and a cell that does not fit its type end the same way, as an empty
        // value.
        std::optional<PrefValue> value = type ? Decode(*type, row.value) : std::nullopt;
        if (!value) {
            Log::Warning("prefs: value of '{}' in {} does not match its stored type; it reads as absent",
                         row.key, File().string());
            // Only this row is passed over; the remaining ones still load.
            continue;
        }
        // The key is moved out only now because the warning above still needs it.
        AdoptLoaded(std::move(row.key), std::move(*value));
    }
}

// The key goes unused: a plain value is stored the same way whatever its name.
std::optional<SqliteValue> PlainPrefStore::Encode(const std::string&, const PrefValue& value) {
    switch (TypeOf(value)) {
    case PrefType::Int:
        // Widened because SqliteValue holds integers as int64_t; Decode narrows it again after its
        // range check.
        return int64_t{std::get<int32_t>(value)};
    case PrefType::Long:
        return std::get<int64_t>(value);
    case PrefType::Float:
        // Every float fits a double exactly, so the cast back in Decode restores the same number.
        return static_cast<double>(std::get<float>(value));
    case PrefType::Double:
        return std::get<double>(value);
    case PrefType::String:
        return std::get<std::string>(value);
    }
    return std::nullopt;
}

} // namespace engine
