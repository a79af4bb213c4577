#include "rdm/RdmSdk.h"

#include "engine/Engine.h"
#include "engine/World.h"
#include "platform/SimpleSDK.h"
#include "rdm/Json.h"
#include "rdm/RdmBase.h"

namespace RdmNS {

void RdmSdk::Configure(const RdmSettings& settings) {
    baseAddress = settings.baseAddress;
    sharedKey = settings.sharedKey;
}

void RdmSdk::Awake() {
    if (instance && instance.get() != this) {
        RdmBase::Log("object exists!");
        world().Destroy(gameObject());
        return;
    }
    world().DontDestroyOnLoad(gameObject());
    instance = Self<RdmSdk>();
    rdmStatus = RdmStatus::NOT_INIT;
    rdmCallbackManager = std::make_unique<RdmCallbackManager>(*this);
    achievementManager = std::make_unique<RdmAchievementManager>(engine().prefs());
    achievementManager->OnCreated(*this);
}

void RdmSdk::OnDestroy() {
    // Only the one instance takes the SDK down with it; a refused second object leaves it be.
    if (instance.get() != this && instance.Raw() != this) return;
    instance.Reset();
    rdmStatus = RdmStatus::NOT_INIT;
}

void RdmSdk::FinishConfig(std::optional<RdmConfig> config) {
    if (!config) {
        rdmStatus = RdmStatus::RDM_CLOSE;
        if (openRdmFail) openRdmFail("did not pass the rule");
        return;
    }
    rdmConfig = std::move(config);
    ReportOpen();
    if (!rdmConfig->isSuccess) {
        rdmStatus = RdmStatus::RDM_CLOSE;
        if (openRdmFail) openRdmFail("did not pass the rule");
        return;
    }
    rdmPopManager = std::make_unique<RdmPopManager>(*rdmConfig, *achievementManager,
                                                    RdmPopEnvironment{engine().random()});
    rdmStatus = RdmStatus::RDM_OPEN;
    if (openRdmSuccess) openRdmSuccess(*rdmConfig);
    ReportStatus();
    // An order whose answer was lost last time is asked after with the new configuration.
    rdmCallbackManager->SettleUnsettled();
}

void RdmSdk::ReportOpen() {
    SimpleSDK::Log("rdm_open", {{"rdm_sdk_version", RDM_SDK_VERSION},
                                {"is_open", rdmConfig->isSuccess ? "True" : "False"},
                                {"open_times", std::to_string(achievementManager->GetOpenTimes())}});
}

void RdmSdk::ReportStatus() {
    SimpleSDK::Log("rdm_status", {{"archieves", Json::Serialize(achievementManager->AllEntriesJson())}});
}

} // namespace RdmNS
