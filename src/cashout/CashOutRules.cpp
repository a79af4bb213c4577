/*
 * Moves cash-out orders from state to state by comparing stored start dates with the cash-out
 * clock, and stored counter baselines with the video counter the caller passes in. An item runs
 * from Redeem through Delivery, PreOrder, Login and Congrats to Disappeared; the 24-hour card runs
 * from Pending through Processing, Login and Successful to Disappeared. Both share the login
 * helpers, which reach their separate keys through a struct of callbacks. Progress lives in the
 * stores alone, and a state's date or baseline is written before the state itself, so no reader
 * meets a new state with old facts.
 */
#include "cashout/CashOutRules.h"

#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/ServerTimeHelper.h"
#include "engine/Log.h"

#include <functional>

namespace Quorvin {
namespace {

using Seconds = CashOutRules::Seconds;
using H = CashOutHelper;

// The facts of one login phase, item or 24-hour: they follow the same rule on their own keys.
struct CashLoginPhase {
    std::function<int()> days;
    std::function<void(int)> setDays;
    std::function<int()> baseline;
    std::function<void(int)> setBaseline;
    std::function<CashOutClock::TimePoint()> lastDate;
    std::function<void()> setLastDate;
};

// The callbacks hold the store by reference, so the phase must not outlive it; here it is built
// for one call and dropped.
CashLoginPhase CashItemLogin(engine::PrefStore& s, Currency c, int i) {
    return {[&s, c, i] { return H::getDayCountLoggedInStatusLogin(s, c, i); },
            [&s, c, i](int d) { H::setDayCountLoggedInStatusLogin(s, c, i, d); },
            [&s, c, i] { return H::getWatchedAdsOnStartStatusLogin(s, c, i); },
            [&s, c, i](int n) { H::setWatchedAdsOnStartStatusLogin(s, c, i, n); },
            [&s, c, i] { return H::getLastDateLoggedInStatusLogin(s, c, i); },
            [&s, c, i] { H::setLastDateLoggedInStatusLogin(s, c, i); }};
}

CashLoginPhase Cash24hLogin(engine::PrefStore& s, Currency c) {
    return {[&s, c] { return H::getDayCountLoggedInStatusLogin24h(s, c); },
            [&s, c](int d) { H::setDayCountLoggedInStatusLogin24h(s, c, d); },
            [&s, c] { return H::getWatchedAdsOnStartStatusLogin24h(s, c); },
            [&s, c](int n) { H::setWatchedAdsOnStartStatusLogin24h(s, c, n); },
            [&s, c] { return H::getLastDateLoggedInStatusLogin24h(s, c); },
            [&s, c] { H::setLastDateLoggedInStatusLogin24h(s, c); }};
}

// Day 1 of the login phase starts now.
void CashStartLogin(const CashLoginPhase& phase, int counter) {
    // Day 1 is granted without videos. The baseline starts at the present counter, so videos
    // watched in the earlier phase do not count towards the next day.
    phase.setLastDate();
    phase.setDays(1);
    phase.setBaseline(counter);
}

// True when the phase is complete; otherwise a new local day is counted (enough videos) or
// started over (the day's videos are lost), and the same day changes nothing.
bool CashRunLogin(const CashLoginPhase& phase, int counter) {
    const int videos = CashOutRules::videosSince(phase.baseline(), counter);
    // Tested before the date, so the last day can finish without waiting for midnight: once the
    // count stands at 5, ten more videos on that same day complete the phase. It also keeps the
    // count from passing 5.
    if (phase.days() >= CashOutRules::kLoginDays && videos >= CashOutRules::kLoginVideosPerDay) return true;
    // Day of the year only: the same date a year later counts as the same day.
    if (CashOutClock::localDayOfYear(phase.lastDate()) == CashOutClock::localDayOfYear(CashOutClock::now()))
        return false;
    if (videos >= CashOutRules::kLoginVideosPerDay) phase.setDays(phase.days() + 1);
    // The baseline moves even when the day fell short, so videos do not add up across days: 8 on
    // one day and 5 on the next never make 13. The day count stays as it was, so a poor day costs
    // only itself.
    phase.setBaseline(counter);
    phase.setLastDate();
    return false;
}

bool CashShownTooLong(CashOutClock::TimePoint since) {
    return CashOutClock::now() - since > CashOutRules::kShownAfterDone;
}

} // namespace

// The unset baseline needs its own case: with -1 and a counter of 65 the plain subtraction would
// report 66 videos instead of 0. A set baseline of 40 gives 25.
int CashOutRules::videosSince(int baseline, int counter) {
    return baseline < 0 ? 0 : counter - baseline;
}

// The first matching condition wins and its value is returned unchecked; a value of 0 is met at
// once, even with an unset baseline.
int CashOutRules::deliveryRequirement(const RdmNS::RdmItem& item) {
    for (const RdmNS::RdmItemCondition& condition : item.conditions)
        if (condition.name == "show_ad_number") return condition.value;
    return kDefaultVideos;
}

int CashOutRules::pendingRequirement(const std::optional<std::vector<RdmNS::RdmItem>>& payPalItems) {
    if (!payPalItems || payPalItems->empty()) return kDefaultVideos;
    return deliveryRequirement(payPalItems->front());
}

// Comparing integer cents keeps the fractions of the double balance out of the decision. The test
// for a positive price comes first because an empty balance would otherwise cover a free item, 0
// >= 0 being true.
bool CashOutRules::canRedeem(double balance, const RdmNS::RdmItem& item) {
    const int64_t price = CashLedger::centsUp(item.value);
    return price > 0 && CashLedger::centsDown(balance) >= price;
}

// Takes at most one step per call, so an order that qualifies for several states needs several
// calls. Redeem and PreOrder do not advance here: the first waits for an accepted order, the
// second for requestPreOrder.
RdmItemStatus CashOutRules::evaluateItem(engine::PrefStore& secure, Currency currency, int index,
                                         const RdmNS::RdmItem& item, int counter) {
    const auto now = CashOutClock::now();
    switch (H::getRdmItemStatus(secure, currency, index)) {
    case RdmItemStatus::Redeem:
        return RdmItemStatus::Redeem;
    case RdmItemStatus::Delivery:
        // Expiry goes before the videos: an order with enough videos that is first evaluated after
        // 24 hours still falls back to Redeem. The comparison is strict, so at exactly 24 hours
        // the order is still alive.
        if (H::getDateStartDelivery(secure, currency, index) + kDeliveryWindow < now) {
            H::setRdmItemStatus(secure, currency, index, RdmItemStatus::Redeem);
            return RdmItemStatus::Redeem;
        }
        return onDeliveryVideo(secure, currency, index, item, counter);
    case RdmItemStatus::PreOrder:
        if (H::getDateStartOrder(secure, currency, index) + kPreOrderWindow < now) {
            H::setRdmItemStatus(secure, currency, index, RdmItemStatus::Redeem);
            return RdmItemStatus::Redeem;
        }
        return RdmItemStatus::PreOrder;
    case RdmItemStatus::Login:
        if (!CashRunLogin(CashItemLogin(secure, currency, index), counter)) return RdmItemStatus::Login;
        // A crash between these two writes leaves a Login that is still complete, because
        // CashRunLogin writes nothing when it returns true; the next call repeats the step.
        H::setDateRedeemed(secure, currency, index);
        H::setRdmItemStatus(secure, currency, index, RdmItemStatus::Congrats);
        return RdmItemStatus::Congrats;
    case RdmItemStatus::Congrats:
        if (!CashShownTooLong(H::getDateRedeemed(secure, currency, index))) return RdmItemStatus::Congrats;
        H::setRdmItemStatus(secure, currency, index, RdmItemStatus::Disappeared);
        return RdmItemStatus::Disappeared;
    case RdmItemStatus::Disappeared:
        break;
    }
    return RdmItemStatus::Disappeared;
}

// Serves both the screen after a video and evaluateItem. The delivery window is not looked at
// here; that check belongs to evaluateItem.
RdmItemStatus CashOutRules::onDeliveryVideo(engine::PrefStore& secure, Currency currency, int index,
                                            const RdmNS::RdmItem& item, int counter) {
    if (H::getRdmItemStatus(secure, currency, index) != RdmItemStatus::Delivery)
        return H::getRdmItemStatus(secure, currency, index);
    // With a baseline of 30 and a requirement of 100, the order moves on when the counter reaches
    // 130.
    if (videosSince(H::getWatchedAdsOnStartDelivery(secure, currency, index), counter) <
        deliveryRequirement(item))
        return RdmItemStatus::Delivery;
    // The pre-order's facts before its state, so that a crash leaves a Delivery that still has
    // its videos and moves on when shown again.
    H::setWatchedAdsOnStartOrder(secure, currency, index, counter);
    H::setDateStartOrder(secure, currency, index);
    H::setRdmItemStatus(secure, currency, index, RdmItemStatus::PreOrder);
    return RdmItemStatus::PreOrder;
}

// Converting the difference to Seconds without a cast compiles only while the clock has no unit
// finer than a second.
Seconds CashOutRules::deliveryTimeLeft(const engine::PrefStore& secure, Currency currency, int index) {
    return H::getDateStartDelivery(secure, currency, index) + kDeliveryWindow - CashOutClock::now();
}

Seconds CashOutRules::preOrderTimeLeft(const engine::PrefStore& secure, Currency currency, int index) {
    return H::getDateStartOrder(secure, currency, index) + kPreOrderWindow - CashOutClock::now();
}

// Trusts the caller that the time is up and does not read the clock. This matters at exactly zero,
// where evaluateItem would still keep the order.
void CashOutRules::onWindowEnded(engine::PrefStore& secure, Currency currency, int index) {
    const RdmItemStatus status = H::getRdmItemStatus(secure, currency, index);
    // The order may have reached Login while the countdown ran, and then it must not be thrown
    // back.
    if (status == RdmItemStatus::Delivery || status == RdmItemStatus::PreOrder)
        H::setRdmItemStatus(secure, currency, index, RdmItemStatus::Redeem);
}

bool CashOutRules::requestPreOrder(engine::PrefStore& secure, engine::PrefStore& plain, Currency currency,
                                   int index, int counter) {
    if (H::getRdmItemStatus(secure, currency, index) != RdmItemStatus::PreOrder) return false;
    // Counts from the baseline onDeliveryVideo wrote, so delivery videos are not counted twice: a
    // pre-order begun at 130 can be requested from 180.
    if (videosSince(H::getWatchedAdsOnStartOrder(secure, currency, index), counter) < kPreOrderVideos)
        return false;
    // Written before the state, so a crash in between leaves a PreOrder whose request can simply
    // be made again.
    CashStartLogin(CashItemLogin(secure, currency, index), counter);
    H::setRdmItemStatus(secure, currency, index, RdmItemStatus::Login);
    H::enableIntroducing24hAM(plain);
    return true;
}

// Takes at most one step per call. Unlike an item order, a card whose window runs out is not sent
// back to Redeem: it stays in its state and gets a fresh window.
Rdm24hStatus CashOutRules::evaluate24h(engine::PrefStore& secure, engine::PrefStore& plain, Currency currency,
                                       int counter, int pendingVideos) {
    const auto now = CashOutClock::now();
    const Rdm24hStatus status = H::getRdm24hStatus(secure, currency);
    switch (status) {
    case Rdm24hStatus::Pending:
        // Checked before the videos, so 100 videos watched in time but first evaluated after 25
        // hours are lost. The new window starts now, not at the old one's end, and exactly 24
        // hours already counts as over.
        if (H::getDateStartPending24h(secure, currency) + kWindow24h <= now) {
            // A new window: the videos of the old one no longer count.
            H::setDateStartPending24h(secure, currency);
            H::setWatchedAdsOnStart24hPending(secure, currency, counter);
            return Rdm24hStatus::Pending;
        }
        if (videosSince(H::getWatchedAdsOnStart24hPending(secure, currency), counter) < pendingVideos)
            return Rdm24hStatus::Pending;
        H::setDateStartProcessing24h(secure, currency);
        H::setWatchedAdsOnStart24hProcessing(secure, currency, counter);
        H::setRdm24hStatus(secure, currency, Rdm24hStatus::Processing);
        return Rdm24hStatus::Processing;
    case Rdm24hStatus::Processing:
        if (H::getDateStartProcessing24h(secure, currency) + kWindow24h <= now) {
            H::setDateStartProcessing24h(secure, currency);
            H::setWatchedAdsOnStart24hProcessing(secure, currency, counter);
            return Rdm24hStatus::Processing;
        }
        // This path asks for 80 videos and leads into the login days; onProcessingVideo asks for
        // 20 from the same baseline and skips them.
        if (videosSince(H::getWatchedAdsOnStart24hProcessing(secure, currency), counter) < kProcessingVideos)
            return Rdm24hStatus::Processing;
        CashStartLogin(Cash24hLogin(secure, currency), counter);
        H::setRdm24hStatus(secure, currency, Rdm24hStatus::Login);
        H::enableIntroducing24hAM(plain);
        return Rdm24hStatus::Login;
    case Rdm24hStatus::Login:
        if (!CashRunLogin(Cash24hLogin(secure, currency), counter)) return Rdm24hStatus::Login;
        // The date must be in place before Successful is, since CashShownTooLong measures the 15
        // days from it.
        H::setDateStartSuccessful24h(secure, currency);
        H::setRdm24hStatus(secure, currency, Rdm24hStatus::Successful);
        return Rdm24hStatus::Successful;
    case Rdm24hStatus::Successful:
        if (!CashShownTooLong(H::getDateStartSuccessful24h(secure, currency)))
            return Rdm24hStatus::Successful;
        H::setRdm24hStatus(secure, currency, Rdm24hStatus::Disappeared);
        return Rdm24hStatus::Disappeared;
    case Rdm24hStatus::NotStarted:
    case Rdm24hStatus::Redeem:
    case Rdm24hStatus::Disappeared:
        break;
    }
    return status;
}

// Goes straight to Successful without the login phase: with a baseline of 200, a counter of 220 is
// enough. It does not check whether the window has run out; evaluate24h does that.
Rdm24hStatus CashOutRules::onProcessingVideo(engine::PrefStore& secure, Currency currency, int counter) {
    const Rdm24hStatus status = H::getRdm24hStatus(secure, currency);
    if (status != Rdm24hStatus::Processing) return status;
    if (videosSince(H::getWatchedAdsOnStart24hProcessing(secure, currency), counter) < kProcessingCardVideos)
        return Rdm24hStatus::Processing;
    H::setDateStartSuccessful24h(secure, currency);
    H::setRdm24hStatus(secure, currency, Rdm24hStatus::Successful);
    return Rdm24hStatus::Successful;
}

Seconds CashOutRules::pendingTimeLeft(const engine::PrefStore& secure, Currency currency) {
    return H::getDateStartPending24h(secure, currency) + kWindow24h - CashOutClock::now();
}

Seconds CashOutRules::processingTimeLeft(const engine::PrefStore& secure, Currency currency) {
    return H::getDateStartProcessing24h(secure, currency) + kWindow24h - CashOutClock::now();
}

bool CashOutRules::has24hCard(Rdm24hStatus status) {
    return status == Rdm24hStatus::Pending || status == Rdm24hStatus::Processing ||
           status == Rdm24hStatus::Login || status == Rdm24hStatus::Successful;
}

// Both server values are needed, as a server time set against a local start would mix two clocks.
// With a mark of 1,000,000 and a server time of 1,050,000, 36,400 seconds are left; the result
// turns negative once the window is over.
int64_t CashOutRules::redeemWindowSecondsLeft(engine::PrefStore& secure, Currency currency) {
    const std::string mark = H::getKeySTimestampStart24hRedeem(currency);
    if (ServerTimeHelper::hasServerTime() && ServerTimeHelper::hasMarkedTimestamp(secure, mark))
        return int64_t(ServerTimeHelper::getMarkedTimestamp(secure, mark)) + kWindow24h.count() -
               ServerTimeHelper::nowTimestamp();
    // The count is in seconds only while the clock and the stored date have no finer unit.
    return (H::getDateStart24hRedeem(secure, currency) + kWindow24h - CashOutClock::now()).count();
}

// A stored account is required whatever the balance. A missing or empty item list only rules out
// the balance path; the window's end can still open the cash-out.
bool CashOutRules::opens24hCashOut(engine::PrefStore& secure, Currency currency, double balance,
                                   const std::optional<std::vector<RdmNS::RdmItem>>& items) {
    if (!H::getEmailFor24hRedeem(secure, currency)) return false;
    const bool covers = items && !items->empty() && canRedeem(balance, items->front());
    return covers || redeemWindowSecondsLeft(secure, currency) <= 0;
}

bool CashOutRules::opens24hCashOutFromWindow(engine::PrefStore& secure, Currency currency, double balance,
                                             const std::optional<std::vector<RdmNS::RdmItem>>& items) {
    if (!H::getEmailFor24hRedeem(secure, currency)) return false;
    // Only the value is filled in because canRedeem reads nothing else of the item.
    RdmNS::RdmItem first;
    first.value = 1000;
    if (items && !items->empty()) first = items->front();
    // Server time is not consulted, so this answer can differ from opens24hCashOut when the device
    // clock is off.
    const auto left = H::getDateStart24hRedeem(secure, currency) + kWindow24h - CashOutClock::now();
    return canRedeem(balance, first) || left <= Seconds(0);
}

bool CashOutRules::introduce24hAM(engine::PrefStore& secure, engine::PrefStore& plain, bool rdmEnabled) {
    if (!rdmEnabled || !H::canIntroduce24hAM(plain)) return false;
    // The start date goes before the state, so that Redeem never appears with an older window that
    // might already be over.
    H::setDateStart24hRedeem(secure, Currency::Amazon);
    H::setRdm24hStatus(secure, Currency::Amazon, Rdm24hStatus::Redeem);
    // The flag last: a crash before it introduces the cash-out again, never not at all.
    H::set24hAMIntroduced(plain);
    return true;
}

} // namespace Quorvin
