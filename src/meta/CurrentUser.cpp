/*
 * Owns the current profile and its timed tasks, and funnels inventory changes through Get and Set.
 * Set reads the old count through Get, so even the first write to an item is measured against its
 * start count. SetMain keeps the clock's schedule in step with whichever profile is current.
 * Changes stay in memory until Save hands the profile to UserUtils.
 */
#include "meta/CurrentUser.h"

#include "core/base/AnalyticsSeam.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "meta/DailySpinTask.h"
#include "meta/LifeSystemTask.h"
#include "meta/ProfileAssistant.h"
#include "meta/RewardedSpinTask.h"
#include "meta/TrueTime.h"
#include "meta/UserUtils.h"

#include <fmt/format.h>

namespace Quorvin {
namespace {

int32_t StartCount(ItemID item) {
    for (const ProfileAssistant::InitialItem& initial : ProfileAssistant::firstStartInventory)
        if (initial.type == item) return initial.initialCount;
    engine::Log::Warning("profile: no start count for item {}; it counts 0", ToString(item));
    return 0;
}

} // namespace

// The tasks are built before the inventory member, so their constructors may keep the reference to
// this user but must not ask it for counts.
CurrentUser::CurrentUser(std::string hardware)
    : lifeSystem(std::make_unique<LifeSystemTask>(*this)), dailySpin(std::make_unique<DailySpinTask>(*this)),
      rewardedSpin(std::make_unique<RewardedSpinTask>(*this)), hardwareID(std::move(hardware)) {}

CurrentUser::~CurrentUser() = default;

void CurrentUser::SetMain(std::unique_ptr<CurrentUser> user) {
    if (main_)
        for (ScheduledTask* task : main_->Tasks())
            TrueTime::Remove(*task);
    // The old user lives on until the next change: this may run inside one of its own tasks.
    retired_ = std::exchange(main_, std::move(user));
    if (main_)
        for (ScheduledTask* task : main_->Tasks())
            TrueTime::Schedule(*task);
}

std::vector<ScheduledTask*> CurrentUser::Tasks() const {
    return {lifeSystem.get(), dailySpin.get(), rewardedSpin.get()};
}

int32_t CurrentUser::Get(ItemID item) {
    auto found = inventory.find(item);
    if (found != inventory.end()) return found->second;
    const int32_t count = StartCount(item);
    inventory[item] = count;
    return count;
}

void CurrentUser::Set(ItemID item, int32_t count) {
    if (count < 0) {
        engine::Log::Warning("profile: {} cannot be {}; it is set to 0", ToString(item), count);
        count = 0;
    }
    // Subtracted in 64 bits and clamped, so extreme counts cannot overflow. Going from 5 to 3
    // reports a Balance of -2 and a Total of 3.
    const int32_t delta = engine::ClampTo<int32_t>(int64_t{count} - Get(item));
    if (delta != 0)
        Tessal::GameCore::SendKitEvent("Item Count Changed",
                                       {fmt::format("ItemID:{}", ToString(item)),
                                        fmt::format("Balance:{}", delta), fmt::format("Total:{}", count)});
    inventory[item] = count;
}

void CurrentUser::UpdateLevelStatistic(int32_t level, const std::function<void(LevelStatistic&)>& change) {
    // The callback works on a copy that is written back afterwards, so anything it stores in this
    // level's entry directly is overwritten.
    LevelStatistic statistic = sessions[level];
    change(statistic);
    sessions[level] = statistic;
}

void CurrentUser::Save() {
    UserUtils::WriteProfileOnDevice(*this);
}

} // namespace Quorvin
