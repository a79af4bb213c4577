#pragma once

#include <string>

namespace RdmNS {

enum class RdmStatus { NOT_INIT = 0, INITING = 1, RDM_OPEN = 2, RDM_CLOSE = 3 };

// Who is asking: filled at start-up from the ad kit's device record and attribution.
struct InitInfo {
    std::string gameId;
    std::string system = "android";
    std::string idfa;
    std::string appVersion;
    std::string deviceId;
    std::string channel;
    std::string packageName;
};

} // namespace RdmNS
