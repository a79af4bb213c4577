/*
 * Plays the ad SDK from public fields: each show call records its entry, then starts, fails or
 * stays silent as the fields say. A started ad stays on screen until FinishShownAd reports its
 * end.
 */
#include "platform/ScriptedSimpleSDK.h"

void ScriptedSimpleSDK::DeliverAttribution(const AttributionInfo& attribution) {
    // The callback is taken out and cleared before the call, so it fires once per registration,
    // and one that registers a new listener does not have it wiped.
    auto cb = std::move(attribution_);
    attribution_ = nullptr;
    if (cb) cb(attribution);
}

void ScriptedSimpleSDK::ShowInterstitial(const std::string& entry) {
    shownInterstitials.push_back(entry);
    // An interstitial that is not ready reports nothing, unlike a rewarded video, which reports a
    // play failure.
    if (!interstitialReady || showsSilently) return;
    onScreen_ = Showing::Interstitial;
    if (auto l = interstitial_.lock()) l->OnInterstitialShowStart("scripted");
}

void ScriptedSimpleSDK::ShowReward(const std::string& entry) {
    shownRewards.push_back(entry);
    if (showsSilently) return;
    if (!rewardReady || rewardOutcome == Outcome::FailsToPlay) {
        if (auto l = reward_.lock()) l->OnRewardedVideoPlayFailed("scripted", 509, "scripted failure");
        return;
    }
    onScreen_ = Showing::Reward;
    if (auto l = reward_.lock()) l->OnRewardedVideoShowStart("scripted");
}

void ScriptedSimpleSDK::FinishShownAd() {
    Showing was = onScreen_;
    // Cleared before the listeners run, so a handler sees no ad on screen and may start another.
    onScreen_ = Showing::None;
    if (was == Showing::Interstitial) {
        if (auto l = interstitial_.lock()) l->OnInterstitialClosed("scripted");
    } else if (was == Showing::Reward) {
        if (rewardOutcome == Outcome::Watched)
            if (auto l = reward_.lock()) l->OnRewardEarned("scripted");
        // Locked afresh, because the reward handler may have released the listener. The close
        // follows the reward, and comes alone for outcomes other than Watched.
        if (auto l = reward_.lock()) l->OnRewardedVideoClosed("scripted");
    }
}

void ScriptedSimpleSDK::SendRewardNotice(RewardNotice notice) {
    auto l = reward_.lock();
    if (!l) return;
    switch (notice) {
    case RewardNotice::Earned:
        l->OnRewardEarned("scripted");
        break;
    case RewardNotice::Closed:
        l->OnRewardedVideoClosed("scripted");
        break;
    case RewardNotice::PlayFailed:
        l->OnRewardedVideoPlayFailed("scripted", 509, "scripted failure");
        break;
    }
}

void ScriptedSimpleSDK::ShowOrReShowBanner(BannerPosition) {
    bannerVisible = true;
    ++bannerShows;
    // Sent on each call, even when the banner is already up.
    if (auto l = banner_.lock()) l->OnBannerImpression("scripted");
}

void ScriptedSimpleSDK::Log(const std::string& eventName,
                            const std::map<std::string, std::string>& parameters) {
    std::string line = eventName;
    // The map iterates in key order, so the line does not depend on insertion order: b=2 and a=1
    // give "name a=1 b=2".
    for (auto& [k, v] : parameters)
        line += " " + k + "=" + v;
    loggedEvents.push_back(line);
}
