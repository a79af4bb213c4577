#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace Quorvin {

// The only code that reports to the analytics service. Nothing is sent before the start-up has
// found the service usable (InitScript::analyticsAvailable); what comes earlier is dropped, not
// kept for later.
class AnalyticHelper {
public:
    static void logEventShowAd(engine::Engine& engine, std::string_view service, std::string_view format);
    static void logEventLoadAdFailed(engine::Engine& engine, std::string_view service,
                                     std::string_view format, std::string_view error);
    static void logEventRequestWatchRewardedAd(engine::Engine& engine, std::string_view itemId);
    static void logEventWatchRewardedAdSuccess(engine::Engine& engine, std::string_view itemId);
    static void setUserProperty(engine::Engine& engine, std::string_view name, std::string_view value);
};

} // namespace Quorvin
