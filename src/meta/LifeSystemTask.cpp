/*
 * Refills lives from a stored due moment instead of a running counter, so time spent with the game
 * closed is caught up in one step. OnStart picks the first call, and Update then does the work and
 * books its own next call. An unlimited period takes precedence over the refill, and full lives
 * leave nextLifeTime empty. Methods that need the present moment ask TrueTime and do nothing, or
 * give a neutral answer, while it is unknown.
 */
#include "meta/LifeSystemTask.h"

#include "engine/Log.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/Localize.h"
#include "meta/ProfileAssistant.h"
#include "meta/SpanText.h"
#include "meta/TickAttributes.h"
#include "meta/TrueTime.h"
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <pugixml.hpp>

namespace Quorvin {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using namespace std::chrono_literals;

double Minutes(TimeSpan span) {
    return std::chrono::duration<double, std::ratio<60>>(span).count();
}

} // namespace

using LifeSystemTask = CurrentUser::LifeSystemTask;

LifeSystemTask::LifeSystemTask(CurrentUser& owner)
    : ScheduledTask(kUniqueID), cooldownTime(CooldownFromSetting()), user(owner) {}

TimeSpan LifeSystemTask::CooldownFromSetting() {
    return std::chrono::minutes(std::max(1, ProfileAssistant::refilling_time));
}

int32_t LifeSystemTask::Lives() const {
    return user.Get(lifeID);
}

int32_t LifeSystemTask::Slots() const {
    return user.Get(slotID);
}

std::optional<ScheduledTask::NextCall> LifeSystemTask::OnStart(DateTime now) {
    cooldownTime = CooldownFromSetting();
    auto step = [this] { Update(); };
    // Full lives have no due moment to wait for, so Update is called repeatedly and notices when a
    // life has been burnt.
    if (Lives() >= Slots()) return NextCall(step, 1.0);
    if (unlimitedLivesEnd) return NextCall(step, *unlimitedLivesEnd);
    if (!nextLifeTime) {
        // Lives are missing but no countdown is stored, so a full cooldown starts now.
        nextLifeTime = now + cooldownTime;
        user.Save();
    }
    RefreshNotification();
    return NextCall(step, *nextLifeTime);
}

void LifeSystemTask::Update() {
    // A profile that is no longer current must not go on refilling and saving itself.
    if (&user != CurrentUser::main()) {
        TrueTime::Unschedule(*this);
        return;
    }
    DateTime now;
    if (!TrueTime::TryNow(now)) return;
    auto step = [this] { Update(); };
    if (unlimitedLivesEnd) {
        if (*unlimitedLivesEnd <= now) {
            // Only the period ends here; the ordinary refill resumes with the next call.
            unlimitedLivesEnd.reset();
            SetNextCall(step, 1.0);
        } else {
            SetNextCall(step, *unlimitedLivesEnd);
            RefreshNotification();
            user.Save();
        }
        return;
    }
    int32_t lives = Lives();
    const int32_t slots = Slots();
    if (lives >= slots) {
        nextLifeTime.reset();
        SetNextCall(step, 1.0);
        return;
    }
    if (!nextLifeTime) {
        nextLifeTime = now + cooldownTime;
        RefreshNotification();
    } else {
        // Every life that fell due since, also while the game was closed, but never past the slots.
        int64_t due = 0;
        // Rounds up, leaving out a life due exactly now. With a 30-minute cooldown and
        // nextLifeTime 61 minutes ago, three lives are due (at 0, 30 and 60 minutes), and the next
        // falls 29 minutes from now.
        if (*nextLifeTime < now) due = (now - *nextLifeTime - TimeSpan(1)) / cooldownTime + 1;
        // Lives are below the slots here, so the cap is at least 1 and the result fits 32 bits.
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(due, int64_t{slots} - lives));
        *nextLifeTime += cooldownTime * count;
        lives += count;
        user.Set(lifeID, lives);
        if (lives >= slots) nextLifeTime.reset();
        RefreshNotification();
        RefreshItemCounters();
    }
    if (nextLifeTime) {
        SetNextCall(step, *nextLifeTime);
        user.Save();
    } else {
        SetNextCall(step, 1.0);
        // The lives that just filled the slots are saved too, or a quit would lose them.
        user.Save();
    }
}

void LifeSystemTask::BurnLife() {
    // Unlimited lives spare the life only while the clock is known, in line with HasLife, which
    // sees no unlimited hours without it.
    if (TrueTime::IsKnown() && unlimitedLivesEnd) return;
    const int32_t lives = Lives();
    // No countdown is started here; the next Update finds a slot empty and starts it.
    if (lives > 0) user.Set(lifeID, lives - 1);
    user.Save();
    RefreshNotification();
}

bool LifeSystemTask::Refuel() {
    DateTime now;
    if (!TrueTime::TryNow(now)) return false;
    // Lives above the slot count are kept, not cut down.
    if (Lives() < Slots()) user.Set(lifeID, Slots());
    // Cleared before Update, which would otherwise count from the old due moment.
    nextLifeTime.reset();
    Update();
    user.Save();
    RefreshNotification();
    return true;
}

bool LifeSystemTask::SetUnlimitedLives(int hours) {
    DateTime now;
    if (!TrueTime::TryNow(now)) return false;
    // Set before Refuel, so that the Update inside it books its call for this end. A running
    // period is replaced, not extended.
    unlimitedLivesEnd = now + std::chrono::hours(hours);
    return Refuel();
}

// Negative once the end has passed but Update has not cleared it yet, so callers test for more
// than 0.
double LifeSystemTask::GetUnlimitedHours() const {
    auto now = TrueTime::Now();
    if (!now || !unlimitedLivesEnd) return 0;
    return std::chrono::duration<double, std::ratio<3600>>(*unlimitedLivesEnd - *now).count();
}

bool LifeSystemTask::HasLife() const {
    return GetUnlimitedHours() > 0 || Lives() > 0;
}

std::string LifeSystemTask::GetTimer() const {
    auto now = TrueTime::Now();
    if (GetUnlimitedHours() > 0) return FormatHoursMinutesSeconds(*unlimitedLivesEnd - *now);
    if (!now || !nextLifeTime) return "...";
    if (Lives() < Slots() && *nextLifeTime > *now) return FormatHoursMinutesSeconds(*nextLifeTime - *now);
    return FormatHoursMinutesSeconds(cooldownTime);
}

float LifeSystemTask::GetLifeProgression() const {
    auto now = TrueTime::Now();
    if (!now) return 0;
    if (!nextLifeTime) return 1;
    // The elapsed share of the cooldown: 10 minutes left of 30 give about 0.67.
    if (Lives() < Slots() && *nextLifeTime > *now)
        return static_cast<float>(1.0 - Minutes(*nextLifeTime - *now) / Minutes(cooldownTime));
    return 1;
}

void LifeSystemTask::RefreshNotification() const {
    if (unlimitedLivesEnd || !nextLifeTime) {
        LocalNotifications::Cancel(kNotificationName);
        return;
    }
    // When the last empty slot fills; a huge slot count only pushes it to the end of the calendar.
    const int64_t missing = std::max<int64_t>(0, int64_t{Slots()} - Lives() - 1);
    // The most cooldowns that fit the calendar's tick range; checking against it keeps the
    // multiplication below from overflowing.
    const int64_t limit = DateTime::kMaxTicks / std::max<int64_t>(1, cooldownTime.count());
    // nextLifeTime itself fills one slot, hence the 1 taken off above: with 5 slots and 2 lives,
    // the last one fills two cooldowns after nextLifeTime.
    const DateTime full = missing > limit ? DateTime::MaxValue() : *nextLifeTime + cooldownTime * missing;
    LocalNotifications::Schedule({kNotificationName, Localize("notifications/lives-title"),
                                  Localize("notifications/lives-message"), full});
}

// The cooldown is not stored, because OnStart takes it from the setting each time.
void LifeSystemTask::Serialize(pugi::xml_node& element) const {
    WriteTicks(element, "time", nextLifeTime);
    WriteTicks(element, "unlimited", unlimitedLivesEnd);
}

void LifeSystemTask::Deserialize(const pugi::xml_node& element) {
    nextLifeTime = ReadTicks(element, "time");
    unlimitedLivesEnd = ReadTicks(element, "unlimited");
}

} // namespace Quorvin
