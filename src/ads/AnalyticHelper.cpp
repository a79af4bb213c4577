/*
 * Sends the game's advert events and user properties to the analytics sink. The event methods only
 * fix an event name and its parameter keys, then pass through sendAnalyticsEvent; setUserProperty
 * calls the sink directly. Both ways ask openAnalyticsSink on every call, so reporting begins with
 * the first call after the gate opens, with no set-up step here.
 */
#include "ads/AnalyticHelper.h"

#include "app/InitScript.h"
#include "engine/Engine.h"
#include "platform/AnalyticsService.h"

#include <initializer_list>
#include <vector>

namespace Quorvin {

namespace {
// The sink when the gate is open and a service exists; otherwise none.
AnalyticsSink* openAnalyticsSink(engine::Engine& engine) {
    // The gate is tested before the service is asked for, so a call made during start-up does not
    // touch AnalyticsService at all.
    if (!InitScript::analyticsAvailable) return nullptr;
    return engine.Service<AnalyticsService>().sink();
}

// The parameters arrive as views that need to live only for this call: each key and value is
// copied into an owned string before the sink sees the list. Without a sink it returns before any
// of that copying.
void sendAnalyticsEvent(engine::Engine& engine, std::string_view name,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> params) {
    AnalyticsSink* sink = openAnalyticsSink(engine);
    if (!sink) return;
    std::vector<AnalyticsParameter> list;
    list.reserve(params.size());
    for (const auto& [key, value] : params)
        list.push_back({std::string(key), std::string(value)});
    sink->LogEvent(name, list);
}
} // namespace

void AnalyticHelper::logEventShowAd(engine::Engine& engine, std::string_view service,
                                    std::string_view format) {
    sendAnalyticsEvent(engine, "show_ad", {{"service", service}, {"format", format}});
}

void AnalyticHelper::logEventLoadAdFailed(engine::Engine& engine, std::string_view service,
                                          std::string_view format, std::string_view error) {
    sendAnalyticsEvent(engine, "load_ad_failed",
                       {{"service", service}, {"format", format}, {"error", error}});
}

void AnalyticHelper::logEventRequestWatchRewardedAd(engine::Engine& engine, std::string_view itemId) {
    sendAnalyticsEvent(engine, "request_watch_rewarded_ad", {{"item_id", itemId}});
}

void AnalyticHelper::logEventWatchRewardedAdSuccess(engine::Engine& engine, std::string_view itemId) {
    sendAnalyticsEvent(engine, "watch_rewarded_ad_success", {{"item_id", itemId}});
}

void AnalyticHelper::setUserProperty(engine::Engine& engine, std::string_view name, std::string_view value) {
    if (AnalyticsSink* sink = openAnalyticsSink(engine)) sink->SetUserProperty(name, value);
}

} // namespace Quorvin
