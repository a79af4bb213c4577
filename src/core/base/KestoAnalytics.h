#pragma once

#include "core/base/Assistant.h"
#include "core/base/IAnalyticsIntegration.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessal::GameCore {

// Saved settings of one integration, naming its kind by full type name.
struct IntegrationParameters {
    std::string typeName;
    std::string data;
};

// The kit's analytics hub: fans each event out to its integrations in list order, only while
// `log_` is set and a hub exists. The list is built once, when the hub wakes, from every kind
// there is, each restored from its saved settings when there are some.
class KestoAnalytics : public Assistant<KestoAnalytics> {
public:
    bool log_ = true;
    std::vector<std::unique_ptr<IAnalyticsIntegration>> integrations;
    std::vector<IntegrationParameters> parameters;

    // Sent with every forwarded error line; set by the game at start-up.
    static inline std::string applicationVersion;

    // Also starts forwarding the engine's error lines, as "Error" events, from the next frame.
    void Awake() override;

    static void Event(const std::string& name);
    static void Event(const std::string& name, float sum);
    static void Event(const std::string& name, const Segmentation& segmentation);
    static void Event(const std::string& name, const std::vector<std::string>& keys);
    static void Event(const std::string& name, float sum, const std::vector<std::string>& keys);

private:
    template <class Send> static void forEachIntegration(Send send);
};

} // namespace Tessal::GameCore
