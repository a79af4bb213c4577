#pragma once

#include "engine/DateTime.h"
#include "meta/ItemID.h"
#include "meta/ScheduledTask.h"

#include <optional>
#include <string>

namespace Quorvin {

class CurrentUser;

// The spin a rewarded advert pays, once every four hours of trusted universal time. It is in the
// clock's schedule only while used up.
class RewardedSpinTask : public ScheduledTask {
public:
    static constexpr const char* kUniqueID = "RewardedSpin";
    static constexpr ItemID spinID = ItemID::spin;
    static constexpr engine::TimeSpan delay = std::chrono::hours(4);

    explicit RewardedSpinTask(CurrentUser& owner);

    CurrentUser& user;
    std::optional<engine::DateTime> nextReward; // universal time until which it is used up

    // Clock known, not used up, and the kit's advertising service has a rewarded advert ready.
    bool IsAvailable() const;
    // Shows the advert; its reward pays one spin. Does nothing when not available or while an advert
    // it asked for is still showing.
    void Get();

    std::optional<NextCall> OnStart(engine::DateTime now) override;
    using ScheduledTask::Update;
    void Update();
    std::string GetTimer() const;

    void Serialize(pugi::xml_node& element) const override;
    void Deserialize(const pugi::xml_node& element) override;

private:
    void Reward();
    bool showing_ = false;
};

} // namespace Quorvin
