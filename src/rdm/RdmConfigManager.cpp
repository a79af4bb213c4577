#include "rdm/RdmConfigManager.h"

#include "engine/Engine.h"
#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSdk.h"

#include <cmath>

namespace RdmNS {
namespace {

engine::Routine RdmWaitThen(double seconds, std::function<void()> then) {
    // Real seconds: a paused or slowed game must not hold back the cash-out's start.
    co_await engine::WaitForSecondsRealtime(seconds);
    then();
}

std::string RdmConfigRequestText(const InitInfo& info) {
    JsonValue body = JsonValue::object();
    body["gameId"] = info.gameId;
    body["system"] = info.system;
    body["packageName"] = info.packageName;
    body["deviceId"] = info.deviceId;
    body["idfa"] = info.idfa;
    body["channel"] = info.channel;
    body["appVersion"] = info.appVersion;
    return Json::Serialize(body);
}

} // namespace

RdmConfigManager::RdmConfigManager(RdmSdk& sdk, std::string fileName, int tries, double secondsBetweenTries)
    : sdk_(sdk.Self<RdmSdk>()), fileName_(std::move(fileName)), tries_(tries),
      secondsBetweenTries_(secondsBetweenTries) {}

void RdmConfigManager::RequestConfig() {
    RdmSdk* sdk = sdk_.get();
    if (!sdk) return;
    const std::string address = RdmSdk::ConfigAddress();
    const std::string text = RdmConfigRequestText(sdk->initInfo);
    RdmBase::Log("read to send " + address + " " + text);
    if (!RdmSdk::sharedKey) return OnFailure(-1, "there is no shared key to talk to the reward server");
    // The manager belongs to the SDK object that runs the request, so it outlives the answer.
    RdmBase::HttpPostJson(
        *sdk, address, text, *RdmSdk::sharedKey, [this](std::string answer) { OnAnswer(std::move(answer)); },
        [this](long code, std::string message) { OnFailure(code, message); });
}

void RdmConfigManager::OnAnswer(std::string text) {
    std::optional<RdmConfig> config = RdmConfig::Parse(text);
    if (!config) return LoadFromCache();
    RdmBase::Log("save config to file " + fileName_);
    if (RdmSdk* sdk = sdk_.get()) RdmBase::SaveFile(sdk->engine().dataDir(), fileName_, text);
    Finish(std::move(config));
}

void RdmConfigManager::OnFailure(long code, const std::string& message) {
    RdmBase::Log("load http config error" + std::to_string(code) + " " + message);
    LoadFromCache();
}

void RdmConfigManager::LoadFromCache() {
    RdmSdk* sdk = sdk_.get();
    if (!sdk) return;
    RdmBase::Log("load config from file " + fileName_);
    std::optional<std::string> text = RdmBase::LoadFile(sdk->engine().dataDir(), fileName_);
    if (!text) {
        RdmBase::Log("load from file error");
        return TryAgain();
    }
    std::optional<RdmConfig> config = RdmConfig::Parse(*text);
    if (!config) {
        RdmBase::Log("parse file error");
        return TryAgain();
    }
    RdmBase::Log("load from file success");
    Finish(std::move(config));
}

void RdmConfigManager::TryAgain() {
    RdmSdk* sdk = sdk_.get();
    if (!sdk) return;
    tries_ -= 1;
    RdmBase::Log("wait " + std::to_string(std::lround(secondsBetweenTries_)) +
                 " seconds and try again. try times " + std::to_string(tries_));
    if (tries_ < 1) {
        RdmBase::Log("load config fail with try all times");
        return Finish(std::nullopt);
    }
    sdk->StartRoutine(RdmWaitThen(secondsBetweenTries_, [this] { RequestConfig(); }), "rdm.config.retry");
}

void RdmConfigManager::Finish(std::optional<RdmConfig> config) {
    if (RdmSdk* sdk = sdk_.get()) sdk->FinishConfig(std::move(config));
}

} // namespace RdmNS
