#pragma once

#include "rdm/RdmSharedKey.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace RdmNS {

// Where the reward server is and the key the game shares with it: settings of the resources
// ("RewardServer.xml"), read by the game and by the reference server alike, so that both speak
// under the same key. The key is checked to be 16 printable ASCII characters and never logged.
struct RdmSettings {
    static constexpr std::string_view kFile = "RewardServer.xml";

    std::string baseAddress;
    std::optional<RdmSharedKey> sharedKey;

    // The settings of a document; what is missing or wrong is logged (without the key) and left
    // empty, and an SDK without a key closes as it would without a server.
    static RdmSettings Read(std::string_view xml, std::string_view source);
    static RdmSettings Load(const std::filesystem::path& resourceDir);
};

} // namespace RdmNS
