/*
 * Reads the operating system's locale name, splits it into country and language codes, and passes
 * the ones present to analytics as user properties.
 */
#include "cashout/LocationHelper.h"

#include "ads/AnalyticHelper.h"
#include "engine/Log.h"

#include <exception>

namespace Quorvin {

void LocationHelper::detectCountry(engine::Engine& engine) {
    detectCountry(engine, [] { return OsLocaleName(); });
}

// Taking the bridge as a parameter lets a caller supply the locale. An empty bridge, a missing
// name or a standard exception ends in a log line and does not reach the caller.
void LocationHelper::detectCountry(engine::Engine& engine, const LocaleBridge& bridge) {
    if (!bridge) {
        engine::Log::Info("cls null");
        return;
    }
    try {
        const std::optional<std::string> name = bridge();
        if (!name) {
            engine::Log::Info("locale null");
            return;
        }
        const LocaleCodes codes = ParseLocaleName(*name);
        engine::Log::Info("country = {}", codes.country);
        engine::Log::Info("lang = {}", codes.language);
        if (!codes.country.empty()) AnalyticHelper::setUserProperty(engine, "user_country", codes.country);
        if (!codes.language.empty()) AnalyticHelper::setUserProperty(engine, "user_language", codes.language);
    } catch (const std::exception& e) {
        engine::Log::Info("uknown exception: {}", e.what());
    }
}

} // namespace Quorvin
