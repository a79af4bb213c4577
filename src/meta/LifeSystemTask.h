#pragma once

#include "engine/DateTime.h"
#include "meta/CurrentUser.h"
#include "meta/ScheduledTask.h"

#include <optional>
#include <string>

namespace Quorvin {

// The lives refill: while the player holds fewer lives than life slots, one life comes back every
// cooldown, measured on the trusted clock, also for the time the game was closed (up to the slots).
// Unlimited lives stop burning until their end.
class CurrentUser::LifeSystemTask : public ScheduledTask {
public:
    static constexpr const char* kUniqueID = "Life";
    static constexpr ItemID lifeID = ItemID::life;
    static constexpr ItemID slotID = ItemID::lifeslot;
    static constexpr const char* kNotificationName = "Lives";

    explicit LifeSystemTask(CurrentUser& owner);

    engine::TimeSpan cooldownTime;
    std::optional<engine::DateTime> nextLifeTime;
    std::optional<engine::DateTime> unlimitedLivesEnd;
    CurrentUser& user;

    // The refill time of one life from the refill setting (minutes; below 1 counts as 1).
    static engine::TimeSpan CooldownFromSetting();

    std::optional<NextCall> OnStart(engine::DateTime now) override;
    using ScheduledTask::Update;
    // The refill step (the task's next call): refills what fell due and asks to be called again.
    void Update();
    void Serialize(pugi::xml_node& element) const override;
    void Deserialize(const pugi::xml_node& element) override;

    bool HasLife() const;
    void BurnLife();
    // Fills the lives; refused (false, nothing changed) while the trusted clock is unknown.
    bool Refuel();
    // Unlimited lives for `hours` from now, and a refill; refused while the clock is unknown.
    bool SetUnlimitedLives(int hours);
    double GetUnlimitedHours() const;
    std::string GetTimer() const;
    float GetLifeProgression() const;
    bool IsFull() const { return !nextLifeTime; }

    // Schedules the "Lives" notification for when the last slot fills, or cancels it.
    void RefreshNotification() const;

private:
    int32_t Lives() const;
    int32_t Slots() const;
};

} // namespace Quorvin
