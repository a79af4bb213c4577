#pragma once

#include "engine/DateTime.h"
#include "meta/ItemID.h"
#include "meta/User.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvin {

class DailySpinTask;
class RewardedSpinTask;
class ScheduledTask;

// The loaded profile of the player on this device: identity, inventory, level results and the timed
// tasks that live in it (lives, daily spin, rewarded spin). One is current (`main`); the level
// session, the store and the reward features change it in place and save it.
class CurrentUser : public User {
public:
    class LifeSystemTask;

    explicit CurrentUser(std::string hardwareID = {});
    ~CurrentUser() override;
    CurrentUser(const CurrentUser&) = delete;
    CurrentUser& operator=(const CurrentUser&) = delete;

    static CurrentUser* main() { return main_.get(); }
    // Makes `user` current: the old user's tasks leave the clock's schedule at once and the new
    // user's tasks are handed to it. Null leaves no current user.
    static void SetMain(std::unique_ptr<CurrentUser> user);

    std::unique_ptr<LifeSystemTask> lifeSystem;
    // The lucky wheel's spins: the free one each morning and the one an advert pays.
    std::unique_ptr<DailySpinTask> dailySpin;
    std::unique_ptr<RewardedSpinTask> rewardedSpin;
    std::string userID;
    std::string hardwareID;
    std::map<ItemID, int32_t> inventory;
    int32_t sessionCount = 0; // not saved: the sum of the levels' totalCount
    std::optional<engine::DateTime> lastSave;

    // The count held. An item never held takes its start count from the profile settings (stored at
    // once); one the settings do not list counts 0, logged.
    int32_t Get(ItemID item);
    // Sets a count (never below 0), sending "Item Count Changed" when it changes. Does not save.
    void Set(ItemID item, int32_t count);

    class ItemSlot {
    public:
        operator int32_t() const { return user_.Get(item_); }
        ItemSlot& operator=(int32_t count) {
            user_.Set(item_, count);
            return *this;
        }

    private:
        friend class CurrentUser;
        ItemSlot(CurrentUser& user, ItemID item) : user_(user), item_(item) {}
        CurrentUser& user_;
        ItemID item_;
    };
    ItemSlot operator[](ItemID item) { return ItemSlot(*this, item); }

    void UpdateLevelStatistic(int32_t level, const std::function<void(LevelStatistic&)>& change);
    // Writes the profile to the plain store and flushes it.
    void Save();

    // The three tasks, in the order they are handed to the clock.
    std::vector<ScheduledTask*> Tasks() const;

private:
    static inline std::unique_ptr<CurrentUser> main_;
    static inline std::unique_ptr<CurrentUser> retired_;
};

} // namespace Quorvin
