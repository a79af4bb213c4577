/*
 * Pays a spin for a watched advert and then waits out a delay. Get() shows the advert, its
 * callback leads to Reward(), which sets nextReward and enters the clock's schedule, and Update()
 * clears nextReward once that time has passed. An empty nextReward means the spin can be earned.
 */
#include "meta/RewardedSpinTask.h"

#include "core/base/Advertising.h"
#include "core/base/AnalyticsSeam.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/SpanText.h"
#include "meta/TickAttributes.h"
#include "meta/TrueTime.h"

#include <pugixml.hpp>

namespace Quorvin {

using engine::DateTime;
using Tessal::GameCore::AdType;
using Tessal::GameCore::Advertising;

RewardedSpinTask::RewardedSpinTask(CurrentUser& owner) : ScheduledTask(kUniqueID), user(owner) {}

bool RewardedSpinTask::IsAvailable() const {
    return TrueTime::IsKnown() && !nextReward && Advertising::CountReady(AdType::Rewarded) >= 1;
}

void RewardedSpinTask::Get() {
    if (showing_ || !IsAvailable()) return;
    showing_ = true;
    Tessal::GameCore::SendKitEvent("Rewarded Ads Spin", {});
    // The task may be gone when the advert ends, hence the handle instead of this. showing_ falls
    // even for an unwatched advert, so another can be asked for.
    Advertising::ShowAds(AdType::Rewarded, [self = Handle()](bool watched) {
        if (!self) return;
        auto& task = static_cast<RewardedSpinTask&>(*self);
        task.showing_ = false;
        if (watched) task.Reward();
    });
}

void RewardedSpinTask::Reward() {
    // Checked again now: the advert may have ended after the clock was lost or the spin was taken.
    DateTime now;
    if (nextReward || !TrueTime::TryNow(now)) return;
    user.Set(spinID, user.Get(spinID) + 1);
    // A reward at 10:00 holds the next one back until 14:00.
    nextReward = now + delay;
    user.Save();
    TrueTime::Schedule(*this);
    RefreshItemCounters();
}

std::optional<ScheduledTask::NextCall> RewardedSpinTask::OnStart(engine::DateTime) {
    // Nothing to wait for, so no call is scheduled.
    if (!nextReward) return std::nullopt;
    return NextCall([this] { Update(); }, *nextReward);
}

void RewardedSpinTask::Update() {
    // A task whose user is no longer the current one leaves the schedule without saving that user.
    if (&user != CurrentUser::main()) {
        nextCall.reset();
        return;
    }
    DateTime now;
    if (!TrueTime::TryNow(now)) return;
    if (nextReward && *nextReward <= now) {
        nextReward.reset();
        user.Save();
        RefreshItemCounters();
    }
    // Ready again (or nothing to wait for): out of the schedule until the next advert.
    if (!nextReward) nextCall.reset();
}

std::string RewardedSpinTask::GetTimer() const {
    const std::optional<engine::DateTime> now = TrueTime::Now();
    if (!now || !nextReward) return "...";
    return FormatHoursMinutesSeconds(*nextReward - *now);
}

void RewardedSpinTask::Serialize(pugi::xml_node& element) const {
    WriteTicks(element, "time", nextReward);
}

void RewardedSpinTask::Deserialize(const pugi::xml_node& element) {
    nextReward = ReadTicks(element, "time");
}

} // namespace Quorvin
