#pragma once

#include "engine/Ref.h"
#include "rdm/RdmConfig.h"

#include <optional>
#include <string>

namespace RdmNS {

class RdmSdk;

// Fetches the configuration from the server, falls back on the cached copy of the last one that
// parsed, and tries again a few times apart before giving up. Its requests and waits run on the
// SDK's object and end with it.
class RdmConfigManager {
public:
    RdmConfigManager(RdmSdk& sdk, std::string fileName, int tries, double secondsBetweenTries);

    void RequestConfig();

private:
    void OnAnswer(std::string text);
    void OnFailure(long code, const std::string& message);
    void LoadFromCache();
    void TryAgain();
    void Finish(std::optional<RdmConfig> config);

    engine::Ref<RdmSdk> sdk_;
    std::string fileName_;
    int tries_;
    double secondsBetweenTries_;
};

} // namespace RdmNS
