#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The stored type of a preference. The numbers are written to disk (and bound into the secure
// store's authentication), so they never change.
enum class PrefType : uint8_t { Int = 1, Long = 2, Float = 3, Double = 4, String = 5 };

using PrefValue = std::variant<int32_t, int64_t, float, double, std::string>;

PrefType TypeOf(const PrefValue& value);
std::optional<PrefType> PrefTypeFromCode(int64_t code);
std::string_view ToString(PrefType type);

// Same type and same bits (so a NaN equals itself and 0.0 differs from -0.0).
bool SameValue(const PrefValue& a, const PrefValue& b);

// A readable, single-line form for dumps: numbers as written, strings quoted with escapes.
std::string ToDisplayText(const PrefValue& value);
std::string QuoteForDisplay(std::string_view text);

} // namespace engine
