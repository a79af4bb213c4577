#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Quorvin {

// The text of a localisation key; the game's table answers once installed, and a key it does not
// know shows itself.
inline std::function<std::string(std::string_view)> localizeHook;

inline std::string Localize(std::string_view key) {
    return localizeHook ? localizeHook(key) : std::string(key);
}

} // namespace Quorvin
