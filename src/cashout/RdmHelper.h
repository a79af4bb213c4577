#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Engine;
}

namespace Quorvin {

// The cash-out state as the rest of the game reads it, and the one gateway to rewarded videos
// that counts them for the cash-out orders.
class RdmHelper {
public:
    // The length of every 24-hour cash-out window.
    static constexpr int REDEEM_24H_AM_DURATION_SEC = 86400;
    // Seconds the loading blocker waits for a video that is not ready yet.
    static constexpr double kVideoWaitSeconds = 5.0;

    // Cash-out features are on: the redemption service is open and the root does not disable it.
    // Written only by reInit.
    static inline bool isRdmEnabled = false;

    // Recomputes the flag from the SDK's status and the root's setting; a change is announced
    // with RdmStatusChangedEvent.
    static void reInit();

    // Plays a rewarded video for the place `itemId` names (analytics). A video that is not ready
    // is waited for behind the loading blocker, then asked for once more. A completed video adds
    // one to the SDK's video counter (while cash-out is on, flushed at once) before `onSuccess`;
    // a video not completed, or none to be had after the wait, runs `onFailed`, as does the
    // player closing the blocker. At most one of the two runs, once; neither runs when the blocker
    // is destroyed with its scene.
    static void showRewardedVideoValidated(engine::Engine& engine, std::string_view itemId,
                                           std::function<void()> onSuccess, std::function<void()> onFailed);
};

} // namespace Quorvin
