#pragma once

#include "platform/OsLocale.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace Quorvin {

// Tells analytics where the player is, from the device's locale.
class LocationHelper {
public:
    // The bridge to the operating system: its default locale's name, none when it has none.
    using LocaleBridge = std::function<std::optional<std::string>()>;

    // Logs the locale's country and language and sets the user properties "user_country" and
    // "user_language" to those that are not empty.
    static void detectCountry(engine::Engine& engine);
    static void detectCountry(engine::Engine& engine, const LocaleBridge& bridge);
};

} // namespace Quorvin
