/*
 * Finds the locale name in the environment and splits it into language and country codes. The
 * lookup is passed in, so the search can run without the real environment.
 */
#include "platform/OsLocale.h"

#include <cctype>
#include <cstdlib>

namespace Quorvin {

std::optional<std::string> OsLocaleName(const EnvironmentLookup& lookup) {
    // A variable set to an empty string counts as unset, and the search moves on.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = lookup(variable); value && *value) return std::string(value);
    return std::nullopt;
}

std::optional<std::string> OsLocaleName() {
    return OsLocaleName([](const char* name) -> const char* { return std::getenv(name); });
}

LocaleCodes ParseLocaleName(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    // "de_DE@euro" arrives here as "de_DE" and splits at 2; "fr" has no separator, so all of it is
    // language.
    const std::size_t split = name.find_first_of("_-");
    LocaleCodes codes;
    for (char c : name.substr(0, split))
        codes.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (split != std::string_view::npos)
        for (char c : name.substr(split + 1))
            codes.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return codes;
}

} // namespace Quorvin
