#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Custom numeric patterns as the game's texts write them, the same on every machine whatever its
// locale (',' groups thousands, '.' is the decimal point):
//   '0' a digit always shown, '#' a digit shown when significant, ',' between digit places groups
//   thousands, '.' the decimal point; in the fraction, places up to the last '0' are always shown
//   ("#,##0.#0" -> 1,234.50) and '#' places only when not zero ("#,##0.##" -> 2.75, 1.5, 350).
//   Anything else is copied; text in quotes is copied without the quotes.
// Values round half away from zero on their decimal digits (15 significant digits for a double,
// 7 for a float, as the value was written), so 0.125 with "0.00" gives 0.13.
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(int64_t value, std::string_view pattern);
inline std::string FormatNumber(int value, std::string_view pattern) {
    return FormatNumber(int64_t(value), pattern);
}

} // namespace engine
