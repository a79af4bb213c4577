#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// The kit's analytics events ("Show Page", ...) with their keys, each written as a name ending in
// ':' followed by the value ("Page Name:Field"). The game's analytics hub forwards them once it
// exists; until then they are only logged at debug level.
void SendKitEvent(std::string_view eventName, const std::vector<std::string>& keys);

} // namespace Tessal::GameCore
