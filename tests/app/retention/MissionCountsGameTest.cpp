// The mission's counters as the running game advances them: a gift box pressed on the level screen
// counts one opened chest in the mission's stored progress, once whatever the taps.

#include "RewardScreensGameKit.h"

#include "app/gifts/IntervalGiftMeta.h"
#include "app/gifts/UIDirectorIntervalGift.h"
#include "cashout/RdmHelper.h"
#include "meta/MissionHelper.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;

class MissionCounts : public reward_screens::RewardScreensGame {
protected:
    void SetUp() override {
        RewardScreensGame::SetUp();
        // With no reward server the mission is started here, as the cash-out start would.
        if (!MissionHelper::is3DayMissionStarted) MissionHelper::init();
        ASSERT_TRUE(MissionHelper::is3DayMissionStarted);
    }
};

TEST_F(MissionCounts, AGiftBoxPressedCountsOneOpenedChestForToday) {
    ASSERT_FALSE(RdmHelper::isRdmEnabled);
    auto gifts = Engine().world().FindObjectsOfType<IntervalGiftMeta>();
    ASSERT_EQ(gifts.size(), 1u);
    ASSERT_TRUE(gifts[0]->currentGift);
    engine::GameObject& box = gifts[0]->currentGift->gameObject();
    const int32_t day = MissionHelper::currentDayIndex();
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::OpenChest, day), 0);
    TapOn(box, "ButtonGift");
    TapOn(box, "ButtonGift");
    Frames(10);
    EXPECT_EQ(MissionHelper::getTaskProgress(MissionType::OpenChest, day), 1);
    EXPECT_EQ(Engine().securePrefs().GetInt(MissionHelper::progressKey(MissionType::OpenChest, day)), 1)
        << "stored at once";
}

} // namespace
