#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// The kit's analytics events ("Show Page", ...) with their keys, each written as a name ending in
// ':' followed by the value ("Page Name:Field"). They are logged at debug level and handed to the
// kit's analytics hub (KestoAnalytics), which forwards them to its integrations.
void SendKitEvent(std::string_view eventName, const std::vector<std::string>& keys);

} // namespace Tessal::GameCore
