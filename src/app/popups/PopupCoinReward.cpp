/*
 * Credits coins first and animates them afterwards, so the count on screen never decides what is
 * paid. setCoins sets phase to 0, which lets Update count; the timer or a tap then ends in
 * FinishCount, which starts the delayed close.
 */
#include "app/popups/PopupCoinReward.h"

#include "app/popups/CoinCollectEffect.h"
#include "app/popups/LayoutBinding.h"
#include "engine/Engine.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"
#include "platform/DevKillPoint.h"

#include <algorithm>
#include <cmath>

namespace Quorvin {

void PopupCoinReward::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    textCoins = layout.require<engine::ui::Text>("TextCoins").Self<engine::ui::Text>();
    layout.action("tap", [this] { onTapBackground(); });
}

void PopupCoinReward::setCoins(int64_t amount) {
    // A negative amount becomes 0, so a reward can't take coins away.
    coins = std::max<int64_t>(amount, 0);
    CoinHelper::update(engine().securePrefs(), coins);
    DevKillPoint::Reach(DevKillPoint::kRewardCredited);
    elapsed_ = 0;
    phase = 0;
    Show(0);
}

void PopupCoinReward::Show(int64_t shown) {
    if (textCoins) textCoins->SetText(engine::FormatNumber(shown, "#,##0"));
}

void PopupCoinReward::Update() {
    if (phase != 0) return;
    // Unscaled: a paused level still counts its reward.
    elapsed_ += engine().time().unscaledDeltaTime;
    if (elapsed_ >= RAISE_UP_DURATION) {
        FinishCount();
        return;
    }
    const double share = elapsed_ / RAISE_UP_DURATION;
    // Rounded down: 75 coins at 0.75 of 1.5 seconds show 37.
    Show(static_cast<int64_t>(std::floor(static_cast<double>(coins) * share)));
}

void PopupCoinReward::onTapBackground() {
    if (phase == 0) FinishCount();
}

void PopupCoinReward::FinishCount() {
    // Leaving phase 0 first keeps a later tap or frame from collecting and closing a second time.
    phase = 1;
    Show(coins);
    playCoinCollection(engine(), &gameObject(), coins);
    StartRoutine(CloseLater(), "CoinRewardClose");
}

engine::Routine PopupCoinReward::CloseLater() {
    co_await engine::WaitForSecondsRealtime(kCloseDelaySeconds);
    Close();
}

} // namespace Quorvin
