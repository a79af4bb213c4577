/*
 * Runs one routine that waits for the game scene, then a fixed pause, then an advert of the chosen
 * format, and shows it once. The waits run in that order, so readiness is not asked about before
 * the level screen has been up for the pause.
 */
#include "app/AdPreview.h"

#include "ads/AdManager.h"
#include "app/SceneHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace Quorvin {

void AdPreview::Start() {
    StartRoutine(Open(), "AdPreview");
}

bool AdPreview::Ready() {
    switch (format) {
    case AdFormat::Interstitial:
        return AdManager::isInterstitialAdReady(engine());
    case AdFormat::Rewarded:
        return AdManager::isRewardedAdReady(engine());
    case AdFormat::Banner:
        // For a banner only the manager and its banner adapter must exist; the load itself is part
        // of the show call in Open.
        return AdManager::existing() && AdManager::existing()->bannerAdapter;
    }
    // Reached only by a format value outside the three cases; Open would then wait without end.
    return false;
}

engine::Routine AdPreview::Open() {
    co_await engine::WaitUntil([this] { return engine().scenes().activeScene() == SceneHelper::SN_GAME; });
    co_await engine::WaitForSeconds(kSecondsAfterTheLevel);
    co_await engine::WaitUntil([this] { return Ready(); });
    engine::Log::Info("ad preview: showing a {} advert", AdFormatName(format));
    switch (format) {
    case AdFormat::Interstitial:
        AdManager::showInterstitialAd(engine(),
                                      [] { engine::Log::Info("ad preview: the interstitial ended"); });
        break;
    case AdFormat::Rewarded:
        AdManager::showRewardedVideo(engine(), [](bool earned) {
            engine::Log::Info("ad preview: the rewarded video ended, {}",
                              earned ? "reward earned" : "no reward");
        });
        break;
    case AdFormat::Banner:
        AdManager::loadAndShowBannerAd(engine(), [] { engine::Log::Info("ad preview: the banner is up"); });
        break;
    }
}

} // namespace Quorvin
