#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rdm/RdmAchievementManager.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmCallbackManager.h"
#include "rdm/RdmConfig.h"
#include "rdm/RdmConfigManager.h"
#include "rdm/RdmPopManager.h"
#include "rdm/RdmSettings.h"
#include "rdm/RdmSharedKey.h"
#include "rdm/RdmStatus.h"

#include <memory>
#include <optional>
#include <string>

namespace RdmNS {

// The SDK's root object: one per process, kept across scene loads. It owns the configuration,
// the ledger and the requests, which run as its routines.
class RdmSdk : public engine::Behaviour {
public:
    static constexpr const char* RDM_SDK_VERSION = "rdmv2-v0.2.3";
    static constexpr const char* CONFIG_FILE = "rdm_config.dat";
    static constexpr int CONFIG_TRIES = 3;
    static constexpr double CONFIG_SECONDS_BETWEEN_TRIES = 10;

    // Settings: the server's base address and the key shared with it.
    static inline std::string baseAddress;
    static inline std::optional<RdmSharedKey> sharedKey;
    static void Configure(const RdmSettings& settings);
    static std::string ConfigAddress() { return baseAddress + "/mulitConfigV2_1"; }
    static std::string SubmitAddress() { return baseAddress + "/submitV2_1"; }
    static std::string TimestampAddress() { return baseAddress + "/timestamp"; }

    static inline engine::Ref<RdmSdk> instance;
    static inline RdmStatus rdmStatus = RdmStatus::NOT_INIT;

    InitInfo initInfo;
    std::optional<RdmConfig> rdmConfig;
    bool hasInit = false;
    std::unique_ptr<RdmCallbackManager> rdmCallbackManager;
    std::unique_ptr<RdmAchievementManager> achievementManager;
    // Built when the SDK opens.
    std::unique_ptr<RdmPopManager> rdmPopManager;
    std::unique_ptr<RdmConfigManager> configManager;
    OpenRdmSuccess openRdmSuccess;
    OpenRdmFail openRdmFail;

    void Awake() override;
    void OnDestroy() override;

    // The end of the configuration's loading: none closes the SDK, a configuration opens it when
    // the server lets this player cash out.
    void FinishConfig(std::optional<RdmConfig> config);

private:
    void ReportOpen();
    void ReportStatus();
};

} // namespace RdmNS
