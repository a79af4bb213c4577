/*
 * Hides the banner directly in Start, then twice more from a routine whose two waits add up: at 0,
 * 2 and 4 seconds.
 */
#include "ads/BannerAdRemover.h"

#include "ads/AdManager.h"

namespace Quorvin {

void BannerAdRemover::Start() {
    AdManager::hideBanner(engine());
    StartRoutine(HideAgainLater(), "HideBanner");
}

engine::Routine BannerAdRemover::HideAgainLater() {
    co_await engine::WaitForSeconds(2);
    AdManager::hideBanner(engine());
    co_await engine::WaitForSeconds(2);
    AdManager::hideBanner(engine());
}

} // namespace Quorvin
