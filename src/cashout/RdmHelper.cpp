#include "cashout/RdmHelper.h"

#include "ads/AdManager.h"
#include "ads/AnalyticHelper.h"
#include "app/InitScript.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Popup.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "meta/MissionHelper.h"
#include "rdm/RdmApi.h"

#include <memory>
#include <string>

namespace Quorvin {
namespace {

const char* RdmHelperStatusName(RdmNS::RdmStatus status) {
    switch (status) {
    case RdmNS::RdmStatus::NOT_INIT:
        return "NOT_INIT";
    case RdmNS::RdmStatus::INITING:
        return "INITING";
    case RdmNS::RdmStatus::RDM_OPEN:
        return "RDM_OPEN";
    case RdmNS::RdmStatus::RDM_CLOSE:
        return "RDM_CLOSE";
    }
    return "?";
}

// One request of the gateway: its two actions, of which at most one ever runs.
struct RdmVideoRequest {
    engine::Engine& engine;
    std::string itemId;
    std::function<void()> onSuccess, onFailed;
    bool ended = false;
    bool blockerDone = false; // the wait is over: closing the blocker now is ours, not the player's

    void succeed() {
        if (ended) return;
        ended = true;
        if (RdmHelper::isRdmEnabled) RdmNS::RdmApi::IncShowAdNumber();
        if (onSuccess) onSuccess();
        AnalyticHelper::logEventWatchRewardedAdSuccess(engine, itemId);
    }
    void fail() {
        if (ended) return;
        ended = true;
        if (onFailed) onFailed();
    }
};

void RdmHelperPlay(const std::shared_ptr<RdmVideoRequest>& request) {
    engine::Engine& engine = request->engine;
    AnalyticHelper::logEventRequestWatchRewardedAd(engine, request->itemId);
    if (!AdManager::isRewardedAdReady(engine)) {
        engine::Log::Info("no rewarded video for {} after the wait", request->itemId);
        CanvasGlobal::showToast(AdManager::kNoAdsToast, AdManager::kNoAdsToastSeconds);
        request->fail();
        return;
    }
    AdManager::showRewardedVideo(engine,
                                 [request](bool earned) { earned ? request->succeed() : request->fail(); });
}

engine::Routine RdmHelperPlayAfterWait(std::shared_ptr<RdmVideoRequest> request, engine::Ref<Popup> blocker) {
    co_await engine::WaitForSecondsRealtime(RdmHelper::kVideoWaitSeconds);
    request->blockerDone = true;
    // Our own close: the blocker's closed action (the player giving up) is dropped first.
    if (Popup* popup = blocker.get()) popup->Close(std::function<void()>{});
    RdmHelperPlay(request);
}

} // namespace

void RdmHelper::reInit() {
    const RdmNS::RdmStatus status = RdmNS::RdmApi::GetRdmStatus();
    engine::Log::Info("RdmStatus = {}", RdmHelperStatusName(status));
    const InitScript* root = InitScript::instance();
    const bool enabled = status == RdmNS::RdmStatus::RDM_OPEN && !(root && root->disableRdm);
    const bool changed = enabled != isRdmEnabled;
    isRdmEnabled = enabled;
    if (changed) Tessal::GameCore::EventManager::TriggerEvent(Tessal::GameCore::RdmStatusChangedEvent{});
    MissionHelper::init();
}

void RdmHelper::showRewardedVideoValidated(engine::Engine& engine, std::string_view itemId,
                                           std::function<void()> onSuccess, std::function<void()> onFailed) {
    auto request = std::make_shared<RdmVideoRequest>(
        RdmVideoRequest{engine, std::string(itemId), std::move(onSuccess), std::move(onFailed)});
    if (AdManager::isRewardedAdReady(engine)) return RdmHelperPlay(request);

    Popup* blocker = CanvasGlobal::showPopupLoadingBlocker();
    if (!blocker) {
        // Without its blocker the wait still runs, on the ad manager, which lives for the run.
        AdManager::instance(engine).StartRoutine(RdmHelperPlayAfterWait(request, {}), "rewarded-video-wait");
        return;
    }
    // A player who closes the blocker (the back key) gives up the video.
    blocker->setOnClosedListener([request, previous = blocker->onClosedCallback] {
        if (previous) previous();
        if (!request->blockerDone) request->fail();
    });
    blocker->StartRoutine(RdmHelperPlayAfterWait(request, blocker->Self<Popup>()), "rewarded-video-wait");
}

} // namespace Quorvin
