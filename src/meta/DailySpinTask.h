#pragma once

#include "engine/DateTime.h"
#include "meta/ItemID.h"
#include "meta/ScheduledTask.h"

#include <optional>
#include <string>

namespace Quorvin {

class CurrentUser;

// The free spin of the lucky wheel: one falls due every day at 08:00 local trusted time. However many
// days the player stayed away, one spin is waiting. The pending spin is kept in local time with the
// zone it was set in, so that a move to another time zone keeps the moment it falls due.
class DailySpinTask : public ScheduledTask {
public:
    static constexpr const char* kUniqueID = "DailySpin";
    static constexpr int eventHour = 8;
    static constexpr ItemID spinID = ItemID::spin;
    static constexpr const char* kNotificationName = "DailyBonus";
    static constexpr engine::TimeSpan notificationSpan = std::chrono::hours(4);

    explicit DailySpinTask(CurrentUser& owner);

    CurrentUser& user;
    std::optional<engine::DateTime> nextFreeSpin; // local time
    std::optional<engine::TimeSpan> zone;         // local minus universal when nextFreeSpin was set

    // 08:00:00 of t's day, or of the first day after whose 08:00 is not earlier than t.
    static engine::DateTime GetNextFreeSpin(engine::DateTime t);

    std::optional<NextCall> OnStart(engine::DateTime now) override;
    using ScheduledTask::Update;
    // Grants the spin that fell due, if any, and asks to be called when the next one does.
    void Update();
    std::string GetTimer() const;
    // The "DailyBonus" reminder four hours after the pending spin fell due, or none.
    void RefreshNotification() const;

    void Serialize(pugi::xml_node& element) const override;
    void Deserialize(const pugi::xml_node& element) override;
};

} // namespace Quorvin
