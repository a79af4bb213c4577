#include "app/level/RewardEntryLooks.h"

#include "app/retention/PopupDailyReward.h"
#include "meta/DailyRewards.h"
#include "meta/LocalDay.h"
#include "meta/MissionHelper.h"
#include "meta/SpanText.h"

#include <chrono>
#include <fmt/format.h>

namespace Quorvin {

EntryLook WheelEntryLook(int spins, const std::string& dailySpinTimer) {
    return {dailySpinTimer, spins > 0 ? std::to_string(spins) : ""};
}

EntryLook DailyEntryLook(const engine::PrefStore& secure, engine::DateTime localNow) {
    if (DailyRewards::signedDays(secure) >= DailyRewards::kDays) return {entry_look::kDone, ""};
    if (DailyRewards::canSign(secure, localNow)) return {entry_look::kSignIn, entry_look::kNow};
    const engine::DateTime tomorrow = StartOfLocalDay(localNow) + std::chrono::days(1);
    return {FormatHoursMinutesSeconds(tomorrow - localNow), ""};
}

EntryLook OnlineEntryLook(const engine::PrefStore& secure, engine::DateTime localNow, double runSeconds) {
    const DailyRewards::Online o = DailyRewards::online(secure, localNow, runSeconds);
    if (o.allTaken) return {entry_look::kTomorrow, ""};
    if (o.claimable()) return {entry_look::kClaim, entry_look::kNow};
    // Whole minutes (rounded up) until the last one, then the seconds: the popup has the exact
    // countdown, and the button does not tick away every second of a long wait.
    if (o.timeLeft > 60) return {fmt::format("{} min", (o.timeLeft + 59) / 60), ""};
    return {PopupDailyReward::timeText(static_cast<double>(o.timeLeft)), ""};
}

EntryLook MissionEntryLook() {
    if (!MissionHelper::store() || !MissionHelper::is3DayMissionStarted) return {entry_look::kUnknown, ""};
    if (MissionHelper::get3DayMissionProgressEnum() == MissionProgressEnum::Done)
        return {entry_look::kDone, ""};
    // Every task done: the reward waits to be withdrawn, also past the third day.
    const char* badge = MissionHelper::allTasksComplete() ? entry_look::kNow : "";
    if (MissionHelper::isOver()) return {entry_look::kEnded, badge};
    const int32_t day = MissionHelper::currentDayIndex();
    return {FormatHoursMinutesSeconds(std::chrono::seconds(MissionHelper::secondsLeftOfDay(day))), badge};
}

} // namespace Quorvin
