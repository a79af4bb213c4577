#pragma once

#include "engine/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/PrefStores.h"
#include "platform/ScriptedSimpleSDK.h"
#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSdk.h"
#include "support/ScriptedWebClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rdm_testing {

inline const RdmNS::RdmSharedKey& SdkTestKey() {
    static const RdmNS::RdmSharedKey key = *RdmNS::RdmSharedKey::FromText("SDK TESTS KEY 16");
    return key;
}

inline constexpr const char* kSdkTestBase = "http://127.0.0.1:9";

// A configuration the server lets this player cash out with: PayPal with two items.
inline const char* const kOpenConfig =
    R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[{"currency":"PayPal","is_float":"1",)"
    R"("item_configs":[{"item_name":"paypal_5","value":"5","item_conditions":[{"name":"show_ad_number","param":"3","op":">="}]},)"
    R"({"item_name":"paypal_10","value":"10","item_conditions":[]}],)"
    R"("pop_rules":[{"name":"event_with_rate","pick_condition":"ad","param":"100","event":"level_end"}],)"
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.1,0.5"}]}}]}})";
inline const char* const kRefusingConfig = R"({"isSuccess":false})";

inline engine::WebReply Encrypted(std::string_view text, int status = 200) {
    return engine::WebReply{status, RdmNS::RdmBase::AesEncryptorBase64(text, SdkTestKey()), {}};
}
inline engine::WebReply ClockAnswer(std::int64_t milliseconds) {
    return engine::WebReply{200, R"({"timestamp":)" + std::to_string(milliseconds) + "}", {}};
}

// One launch of the game over a data folder: a fresh engine with the real stores of the folder,
// a scripted web back end and ad SDK, and the SDK's settings pointing at the script.
class SdkLaunch {
public:
    explicit SdkLaunch(const std::filesystem::path& dataDir)
        : engine_(engine::EngineConfig{42, TESSAL_RESOURCE_DIR, dataDir}) {
        engine::PrefStores stores = engine::OpenPrefStores(dataDir);
        engine_.SetStores(std::move(stores.plain), std::move(stores.secure));
        engine_.Service<engine::WebService>().Install(web);
        SimpleSDK::Install(ads);
        SimpleSDKBase::debug = true;
        RdmNS::RdmSdk::Configure({kSdkTestBase, SdkTestKey()});
    }
    ~SdkLaunch() {
        engine_.FlushStores();
        SimpleSDK::Install(nullptr);
        SimpleSDKBase::debug = false;
    }

    engine::Engine& engine() { return engine_; }
    RdmNS::RdmSdk& MakeSdk(const std::string& name = "RdmSdk") {
        return engine_.world().CreateObject(name).AddComponent<RdmNS::RdmSdk>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.StepFixed();
    }
    // The decrypted bodies of the POSTs made to `path`.
    std::vector<std::string> Posted(std::string_view path) const {
        std::vector<std::string> out;
        for (const auto& request : web->requests)
            if (request.url == std::string(kSdkTestBase) + std::string(path))
                out.push_back(RdmNS::RdmBase::AesDecryptorBase64(request.body, SdkTestKey()).value_or("?"));
        return out;
    }
    int Requests(std::string_view path) const {
        int n = 0;
        for (const auto& request : web->requests)
            n += request.url == std::string(kSdkTestBase) + std::string(path);
        return n;
    }

    std::shared_ptr<testing_support::ScriptedWebClient> web =
        std::make_shared<testing_support::ScriptedWebClient>();
    std::shared_ptr<ScriptedSimpleSDK> ads = std::make_shared<ScriptedSimpleSDK>();

private:
    engine::Engine engine_;
};

// A server script: the configuration route answers `config`, the clock route `clock`.
inline testing_support::ScriptedWebClient::Answer
ServerAnswering(engine::WebReply config, engine::WebReply clock = ClockAnswer(1'700'000'000'123)) {
    return [config, clock](const engine::WebRequest& request) {
        if (request.url.ends_with("/mulitConfigV2_1")) return config;
        if (request.url.ends_with("/timestamp")) return clock;
        return engine::WebReply{404, {}, {}};
    };
}

inline RdmNS::InitInfo SdkTestInitInfo() {
    RdmNS::InitInfo info;
    info.gameId = "lotusgem";
    info.idfa = "idfa-1";
    info.appVersion = "1.0.0";
    info.deviceId = "device-1";
    info.channel = "organic";
    info.packageName = "com.quorvin.lotusgem";
    return info;
}

// The answers an order's two callbacks got.
struct OrderReviews {
    std::vector<std::pair<std::string, int>> accepted;
    std::vector<std::pair<long, std::string>> failed;
    RdmNS::ReviewSuccessDelegate Success() {
        return [this](const std::string& id, int seconds) { accepted.push_back({id, seconds}); };
    }
    RdmNS::ReviewFailDelegate Fail() {
        return [this](long code, const std::string& message) { failed.push_back({code, message}); };
    }
    bool Ended() const { return !accepted.empty() || !failed.empty(); }
};

} // namespace rdm_testing
