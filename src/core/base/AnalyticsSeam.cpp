#include "core/base/AnalyticsSeam.h"

#include "core/base/KestoAnalytics.h"
#include "engine/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Tessal::GameCore {

void SendKitEvent(std::string_view eventName, const std::vector<std::string>& keys) {
    engine::Log::Debug("analytics: {} [{}]", eventName, fmt::join(keys, ", "));
    KestoAnalytics::Event(std::string(eventName), keys);
}

} // namespace Tessal::GameCore
