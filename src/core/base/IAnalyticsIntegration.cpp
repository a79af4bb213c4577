#include "core/base/IAnalyticsIntegration.h"

namespace Tessal::GameCore {

void IAnalyticsIntegration::Event(const std::string& name, float /*sum*/) {
    Event(name);
}

void IAnalyticsIntegration::Event(const std::string& name, const Segmentation& /*segmentation*/) {
    Event(name);
}

void IAnalyticsIntegration::Event(const std::string& name, const std::vector<std::string>& keys) {
    Event(name, KeysToSementation(keys));
}

void IAnalyticsIntegration::Event(const std::string& name, float /*sum*/,
                                  const std::vector<std::string>& keys) {
    Event(name, KeysToSementation(keys));
}

Segmentation IAnalyticsIntegration::KeysToSementation(const std::vector<std::string>& keys) {
    Segmentation out;
    for (const std::string& key : keys) {
        const size_t colon = key.find(':');
        if (colon == std::string::npos) {
            out.emplace(key, std::string());
        } else {
            out.emplace(key.substr(0, colon), key.substr(colon + 1));
        }
    }
    return out;
}

std::vector<IAnalyticsIntegration::Kind>& IAnalyticsIntegration::allTypes() {
    static std::vector<Kind> kinds;
    return kinds;
}

} // namespace Tessal::GameCore
