/*
 * Draws and runs the daily reward popup, with DailyRewards deciding what may be taken and the
 * secure prefs holding the record. bind builds the rows, then updateUI redraws both groups from
 * the stored state, so the popup itself keeps little beyond the button states, pending_ and the
 * countdown. A tap reaches a handler that asks DailyRewards again and gives claim a take function,
 * which records the reward. claim then redraws the group, at once for coins or again when the cash
 * event answers. While pending_ is set, neither group can start another claim.
 */
#include "app/retention/PopupDailyReward.h"

#include "app/PlayTimeCheckpoint.h"
#include "app/cash/CounterText.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/RdmHelper.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CashClaim.h"
#include "meta/DailyRewards.h"
#include "meta/LocalDay.h"

#include <cmath>
#include <fmt/format.h>

namespace Quorvin {
namespace {

engine::Ref<engine::ui::Text> TextOf(LayoutBinding& layout, const std::string& name) {
    return layout.require<engine::ui::Text>(name).Self<engine::ui::Text>();
}

engine::Ref<ItemNode> NodeOf(LayoutBinding& layout, const std::string& name) {
    return ItemNode::bind(layout, name.c_str()).Self<ItemNode>();
}

// Skips an unbound text, because OnEnable runs updateUI on the first show before bind has filled
// the refs.
void Set(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void RaiseClaimed() {
    Tessal::GameCore::EventManager::TriggerEvent(Tessal::GameCore::DailyRewardOnClaimEvent{});
}

} // namespace

// day counts from 1 and is only printed. Coins up to and including 10000 are written in full, so
// 10000 reads 10,000, while 10001 goes to shortenCurrencyAmount.
void ILvDailyReward::setData(int day, int32_t coins, bool unclaimed) {
    Set(textDay, fmt::format("Day {}", day));
    Set(textCoins,
        coins <= 10000 ? engine::FormatNumber(coins, "#,##0") : shortenCurrencyAmount(coins, "#,##0.##"));
    if (nodeUnclaimed) nodeUnclaimed->setPositive(unclaimed);
    if (nodeRdm_Coin) nodeRdm_Coin->setPositive(RdmHelper::isRdmEnabled);
}

void ILvOnlineReward::setData(float mins, int32_t coins, bool claimed) {
    // The cast drops a fraction of a minute: 2.5 would read 2.
    Set(textTime, fmt::format("{}\nmins", static_cast<int>(mins)));
    if (!RdmHelper::isRdmEnabled) Set(textCoinValue, shortenCurrencyAmount(coins, "#,##0.##"));
    if (nodeRdm_Coin) nodeRdm_Coin->setPositive(RdmHelper::isRdmEnabled);
    if (iconClaimed) iconClaimed->SetActive(claimed);
}

void PopupDailyReward::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // Emptied first so that entry k stays day k; updateSignIn uses the position as the index into
    // the coin table.
    listItemDailyReward.clear();
    for (int k = 0; k < DailyRewards::kDays; ++k) {
        ILvDailyReward& item = layout.require(fmt::format("Day{}", k)).AddComponent<ILvDailyReward>();
        item.textDay = TextOf(layout, fmt::format("TextDay{}", k));
        item.textCoins = TextOf(layout, fmt::format("TextCoins{}", k));
        item.nodeUnclaimed = NodeOf(layout, fmt::format("NodeUnclaimed{}", k));
        item.nodeRdm_Coin = NodeOf(layout, fmt::format("NodeRdmCoin{}", k));
        listItemDailyReward.push_back(item.Self<ILvDailyReward>());
    }
    listItemOnlineReward.clear();
    for (size_t k = 0; k < DailyRewards::listOnlineReward.size(); ++k) {
        ILvOnlineReward& item = layout.require(fmt::format("Online{}", k)).AddComponent<ILvOnlineReward>();
        item.textTime = TextOf(layout, fmt::format("TextTime{}", k));
        item.textCoinValue = TextOf(layout, fmt::format("TextCoinValue{}", k));
        item.nodeRdm_Coin = NodeOf(layout, fmt::format("NodeOnlineRdmCoin{}", k));
        item.iconClaimed = layout.require(fmt::format("IconClaimed{}", k)).Self();
        listItemOnlineReward.push_back(item.Self<ILvOnlineReward>());
    }
    nodeSignPP = NodeOf(layout, "NodeSignPP");
    nodeClaimAM = NodeOf(layout, "NodeClaimAM");
    textTimeLeftToNextOR = TextOf(layout, "TextTimeLeftToNextOR");
    barFillOR = layout.require<engine::ui::Image>("BarFillOR").Self<engine::ui::Image>();
    barFillOR->SetFill(engine::ui::Image::Fill::Horizontal);
    buttonClaimedOR = layout.require("ButtonClaimedOR").Self();
    // One button serves both states: signPositive_, as the last updateSignIn left it, decides
    // whether the tap signs or shows a toast.
    layout.action("sign", [this] {
        if (signPositive_)
            onClickButtonSignDailyReward();
        else
            onClickButtonSigned();
    });
    layout.action("claimOnline", [this] {
        if (claimPositive_) onClickButtonClaimOnlineReward();
    });
    // The first show enabled the popup before it had its parts.
    updateUI();
}

void PopupDailyReward::OnEnable() {
    Popup::OnEnable();
    updateUI();
}

double PopupDailyReward::RunSeconds() const {
    return PlayTimeCheckpoint::unrecorded(engine().WallSecondsSinceStart());
}

void PopupDailyReward::updateUI() {
    updateSignIn();
    updateOnline();
}

void PopupDailyReward::updateSignIn() {
    const engine::PrefStore& secure = engine().securePrefs();
    const int32_t taken = DailyRewards::signedDays(secure);
    // taken is a count, compared with a zero-based row: with 2 days signed, rows 0 and 1 show as
    // taken and Day 3 onwards as unclaimed.
    for (size_t k = 0; k < listItemDailyReward.size(); ++k)
        if (listItemDailyReward[k])
            listItemDailyReward[k]->setData(static_cast<int>(k) + 1, DailyRewards::listDailyRewardCoin[k],
                                            static_cast<int32_t>(k) >= taken);
    signPositive_ = !pending_ && DailyRewards::canSign(secure, DeviceLocalNow());
    if (nodeSignPP) nodeSignPP->setPositive(signPositive_);
}

void PopupDailyReward::updateOnline() {
    // Stopped first, or an older countdown would go on writing the same text beside the one
    // started below, or over the blank left when all rewards are taken.
    countdown_.Stop();
    const DailyRewards::Online o =
        DailyRewards::online(engine().securePrefs(), DeviceLocalNow(), RunSeconds());
    for (size_t k = 0; k < listItemOnlineReward.size(); ++k)
        if (listItemOnlineReward[k])
            listItemOnlineReward[k]->setData(DailyRewards::listOnlineReward[k].mins,
                                             DailyRewards::listOnlineReward[k].coins, o.claimed[k]);
    if (barFillOR) barFillOR->SetFillAmount(o.bar);
    if (o.allTaken) {
        claimPositive_ = false;
        if (buttonClaimedOR) buttonClaimedOR->SetActive(true);
        if (nodeClaimAM) nodeClaimAM->setInactive();
        Set(textTimeLeftToNextOR, "");
        return;
    }
    if (buttonClaimedOR) buttonClaimedOR->SetActive(false);
    claimPositive_ = !pending_ && o.claimable();
    if (nodeClaimAM) nodeClaimAM->setPositive(claimPositive_);
    // Tests the reward, not claimPositive_: during a pending cash claim the button is off although
    // the reward is due, and the text should stay at 00:00 without a new countdown.
    if (o.claimable()) {
        Set(textTimeLeftToNextOR, timeText(0));
        return;
    }
    countdown_ = StartRoutine(Countdown(static_cast<double>(o.timeLeft)), "online reward countdown");
}

// The finite test precedes the cast because converting NaN or infinity to an integer is undefined.
// Fractions are cut, so 125.9 gives 02:05.
std::string PopupDailyReward::timeText(double seconds) {
    if (seconds < 0 || !std::isfinite(seconds)) return "00:00";
    const int64_t t = static_cast<int64_t>(seconds);
    return fmt::format("{:02}:{:02}", t / 60 % 60, t % 60);
}

// Waits in real time, so a changed game time scale does not affect it. From 2.5 it writes 00:02,
// 00:01, 00:00 and, at -0.5, 00:00 again, ending after three waits.
engine::Routine PopupDailyReward::Countdown(double timeLeft) {
    Set(textTimeLeftToNextOR, timeText(timeLeft));
    while (timeLeft > 0) {
        co_await engine::WaitForSecondsRealtime(1.0);
        timeLeft -= 1;
        Set(textTimeLeftToNextOR, timeText(timeLeft));
    }
    // Reads the stored state again: the button turns on if a reward is due, otherwise a fresh
    // countdown starts from the time left. Keep this call last, since updateOnline stops
    // countdown_, the routine running here.
    updateOnline();
}

void PopupDailyReward::onClickButtonSigned() {
    const bool complete = DailyRewards::signedDays(engine().securePrefs()) >= DailyRewards::kDays;
    CanvasGlobal::showToast(complete ? kAllClaimedToast : kSignedToast, kToastSeconds);
}

void PopupDailyReward::onClickButtonSignDailyReward() {
    engine::PrefStore& secure = engine().securePrefs();
    // Checked again now: a double tap, a day that ended while the popup stood open.
    if (pending_ || !DailyRewards::canSign(secure, DeviceLocalNow())) {
        updateSignIn();
        if (!pending_) onClickButtonSigned();
        return;
    }
    // The take function holds the store and not the popup, because with cash-out on it can run
    // after the popup is gone.
    engine::PrefStore* store = &secure;
    // The number sign returns is used directly as the table index: 2 pays entry 2, the amount
    // shown as Day 3.
    claim(
        Currency::PayPal, "SignPP", [store] { return DailyRewards::sign(*store, DeviceLocalNow()); },
        [](int32_t day) { return DailyRewards::listDailyRewardCoin[static_cast<size_t>(day)]; },
        &PopupDailyReward::updateSignIn);
}

void PopupDailyReward::onClickButtonClaimOnlineReward() {
    engine::PrefStore& secure = engine().securePrefs();
    const DailyRewards::Online o = DailyRewards::online(secure, DeviceLocalNow(), RunSeconds());
    if (pending_ || !o.claimable()) {
        updateOnline();
        return;
    }
    engine::PrefStore* store = &secure;
    const engine::Engine* game = &engine();
    claim(
        Currency::Amazon, "OnlineAM",
        [store, game] {
            // Worked out through the engine pointer instead of RunSeconds(), which needs a living
            // popup. It is read when take runs, so a cash claim uses the time at payment, not at
            // the tap.
            const double run = PlayTimeCheckpoint::unrecorded(game->WallSecondsSinceStart());
            return DailyRewards::claimOnline(*store, DeviceLocalNow(), run);
        },
        [](int32_t index) { return DailyRewards::listOnlineReward[static_cast<size_t>(index)].coins; },
        &PopupDailyReward::updateOnline);
}

// An empty result from take means the reward could no longer be taken: the group is redrawn, and
// no coins or claim event follow.
void PopupDailyReward::claim(Currency currency, const char* eventName,
                             std::function<std::optional<int32_t>()> take,
                             std::function<int32_t(int32_t)> coinsOf, void (PopupDailyReward::*redraw)()) {
    if (!RdmHelper::isRdmEnabled) {
        const std::optional<int32_t> taken = take();
        (this->*redraw)();
        if (!taken) return;
        CanvasGlobal::showPopupCoinReward(coinsOf(*taken));
        RaiseClaimed();
        return;
    }
    // Set before the redraw, which turns the group's button off by it. The other group is not
    // redrawn here, but its handler tests pending_ too and turns the tap away.
    pending_ = true;
    (this->*redraw)();
    engine::Ref<PopupDailyReward> self = Self<PopupDailyReward>();
    collectCash(currency, eventName, [self, take = std::move(take), redraw](CashOutcome outcome) {
        // Cleared before the redraw below, which would otherwise leave the button off. take runs
        // in between, so the redraw shows the reward as taken; it does not depend on self, so a
        // paid reward is recorded even with the popup gone.
        if (self) self->pending_ = false;
        // Declined or failed: the reward stays to be taken.
        if (outcome == CashOutcome::Paid && take()) RaiseClaimed();
        if (self) (self.get()->*redraw)();
    });
}

} // namespace Quorvin
