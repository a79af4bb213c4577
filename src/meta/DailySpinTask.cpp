#include "meta/DailySpinTask.h"

#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/LocalDay.h"
#include "meta/Localize.h"
#include "meta/SpanText.h"
#include "meta/TickAttributes.h"
#include "meta/TrueTime.h"
#include "platform/LocalNotifications.h"

#include <pugixml.hpp>

namespace Quorvin {
namespace {

using engine::DateTime;
using engine::TimeSpan;

constexpr TimeSpan kDay = std::chrono::hours(24);

} // namespace

DailySpinTask::DailySpinTask(CurrentUser& owner) : ScheduledTask(kUniqueID), user(owner) {}

DateTime DailySpinTask::GetNextFreeSpin(DateTime t) {
    DateTime next = StartOfLocalDay(t) + std::chrono::hours(eventHour);
    while (next < t)
        next += kDay;
    return next;
}

std::optional<ScheduledTask::NextCall> DailySpinTask::OnStart(DateTime) {
    const TimeSpan offset = TrueTime::timeZone();
    if (!zone) {
        zone = offset;
        user.Save();
    } else if (nextFreeSpin && *zone != offset) {
        // Same moment, told in the new zone's local time.
        *nextFreeSpin += offset - *zone;
        zone = offset;
        user.Save();
        RefreshNotification();
    }
    if (!nextFreeSpin) {
        nextFreeSpin = GetNextFreeSpin(*TrueTime::NowLocal());
        user.Save();
        RefreshNotification();
    }
    return NextCall([this] { Update(); });
}

void DailySpinTask::Update() {
    if (&user != CurrentUser::main()) {
        TrueTime::Unschedule(*this);
        return;
    }
    const std::optional<DateTime> nowLocal = TrueTime::NowLocal();
    if (!nowLocal) return;
    if (!nextFreeSpin) nextFreeSpin = GetNextFreeSpin(*nowLocal);
    if (*nextFreeSpin <= *nowLocal) {
        user.Set(spinID, user.Get(spinID) + 1);
        zone = TrueTime::timeZone();
        DateTime next = GetNextFreeSpin(*nowLocal);
        // Granted right at (or just before) 08:00: the next one is tomorrow's, not this one again.
        if (next - *nextFreeSpin < kDay / 2) next += kDay;
        nextFreeSpin = next;
        user.Save();
        RefreshItemCounters();
    }
    SetNextCall([this] { Update(); }, *nextFreeSpin - zone.value_or(TimeSpan{}));
    RefreshNotification();
}

std::string DailySpinTask::GetTimer() const {
    const std::optional<DateTime> nowLocal = TrueTime::NowLocal();
    if (!nowLocal || !nextFreeSpin) return "...";
    return FormatHoursMinutesSeconds(*nextFreeSpin - *nowLocal);
}

void DailySpinTask::RefreshNotification() const {
    if (!nextFreeSpin) {
        LocalNotifications::Cancel(kNotificationName);
        return;
    }
    // The service takes universal time: the local reminder time less the zone it was set in.
    const DateTime fireAt = *nextFreeSpin + notificationSpan - zone.value_or(TrueTime::timeZone());
    LocalNotifications::Schedule({kNotificationName, Localize("notifications/daily-title"),
                                  Localize("notifications/daily-message"), fireAt});
}

void DailySpinTask::Serialize(pugi::xml_node& element) const {
    WriteTicks(element, "time", nextFreeSpin);
    WriteTicks(element, "zone", zone);
}

void DailySpinTask::Deserialize(const pugi::xml_node& element) {
    nextFreeSpin = ReadTicks(element, "time");
    // A zone lies within a day of universal time; anything else is not a stored zone.
    zone = ReadSpanTicks(element, "zone", kDay);
}

} // namespace Quorvin
