#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvin {

// The operating system's default locale, read from the environment as the C library would
// (LC_ALL, then LC_MESSAGES, then LANG), without changing the process's own locale: number
// texts stay invariant whatever the player's settings.
using EnvironmentLookup = std::function<const char*(const char*)>;
// None when no variable names a locale.
std::optional<std::string> OsLocaleName(const EnvironmentLookup& lookup);
std::optional<std::string> OsLocaleName();

struct LocaleCodes {
    std::string language; // lower case, "en"; empty for the "C" and "POSIX" locales
    std::string country;  // upper case, "US"; empty when the name has none
};
// "en_US.UTF-8", "de_DE@euro", "fr", "C".
LocaleCodes ParseLocaleName(std::string_view name);

} // namespace Quorvin
