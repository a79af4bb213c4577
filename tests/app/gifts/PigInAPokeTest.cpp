// The surprise reward: the weighted draw, the item going into the inventory and saved at once, what
// the screen shows, and a list that can give nothing being refused before anything is taken.
#include "app/gifts/PigInAPokeRewarder.h"
#include "app/labels/Localization.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/UserUtils.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace Quorvin;
using Reward = PigInAPokeRewarder::Reward;

// Checks the weighted draw on a table of lists and draws, then the whole reward with a user, a
// profile store and screen elements. Pick takes the draw as an argument, so the table needs no
// random numbers; GetReward is given lists whose outcome does not hang on the draw. The weights 1,
// 2 and 3 here add up to 6, so the entries end at 1, 3 and 6. This list has to stay above the
// table that copies it, since both are built in the order they are written.
const std::vector<Reward> kThree{
    {ItemID::glove, 1, 1, "glove"}, {ItemID::firework, 2, 2, "firework"}, {ItemID::spin, 3, 3, "spin"}};

struct PickCase {
    const char* name;
    std::vector<Reward> rewards;
    float r;
    // Index into rewards, or nullopt when the draw gives nothing.
    std::optional<size_t> picked;
};

// The winner is the first entry whose weight uses up what is left of r: 3 - 1 - 2 = 0 picks index
// 1, while 6.5 still has 0.5 left after the whole list. Weights of zero or less are passed over;
// if -5 were subtracted, a draw of 1 would grow to 6 and the weight of 2 behind it could not win.
const PickCase kPickCases[] = {
    {"NothingDrawnIsTheFirst", kThree, 0, 0},
    {"TheFirstsWholeWeight", kThree, 1, 0},
    {"JustPastTheFirst", kThree, 1.01f, 1},
    {"TheSecondsEnd", kThree, 3, 1},
    {"TheLast", kThree, 6, 2},
    {"BeyondTheTotal", kThree, 6.5f, std::nullopt},
    {"AZeroWeightNeverWins", {{ItemID::glove, 1, 0, ""}, {ItemID::spin, 1, 2, ""}}, 0, 1},
    {"ANegativeWeightNeverWins", {{ItemID::glove, 1, -5, ""}, {ItemID::spin, 1, 2, ""}}, 1, 1},
    {"AnEmptyList", {}, 0, std::nullopt},
};

class SurprisePick : public ::testing::TestWithParam<PickCase> {};

TEST_P(SurprisePick, TakesTheFirstRewardTheDrawUsesUp) {
    EXPECT_EQ(PigInAPokeRewarder::Pick(GetParam().rewards, GetParam().r), GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(Draws, SurprisePick, ::testing::ValuesIn(kPickCases), testing_support::ByName{});

class SurpriseReward : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineConfig{9, TESSAL_RESOURCE_DIR, {}}};
    PigInAPokeRewarder* rewarder = nullptr;

    void SetUp() override {
        Localization::install(engine);
        UserUtils::BindStore(&engine.prefs());
        auto user = std::make_unique<CurrentUser>("device-1");
        // Set in memory only, so a stored count can only come from GetReward.
        user->inventory[ItemID::glove] = 4;
        CurrentUser::SetMain(std::move(user));
        auto& root = engine::ui::CreateElement(engine.world(), "Surprise", nullptr);
        rewarder = &root.gameObject().AddComponent<PigInAPokeRewarder>();
        auto& iconRect = engine::ui::CreateElement(engine.world(), "Icon", root);
        rewarder->icon = iconRect.gameObject().AddComponent<engine::ui::Image>().Self<engine::ui::Image>();
        auto& textRect = engine::ui::CreateElement(engine.world(), "Description", root);
        rewarder->description =
            textRect.gameObject().AddComponent<engine::ui::Text>().Self<engine::ui::Text>();
    }
    void TearDown() override {
        // These are statics, while the engine is a member that dies after TearDown; a store left
        // bound would point into a dead engine.
        CurrentUser::SetMain(nullptr);
        UserUtils::BindStore(nullptr);
        Localization::uninstall();
    }
};

TEST_F(SurpriseReward, AddsTheItemSavesTheProfileAndShowsIt) {
    // A single entry, with count 3 and weight 1: 4 + 3 = 7 gloves, and the count appears as x3.
    rewarder->rewards = {{ItemID::glove, 3, 1, "booster_glove"}};
    ASSERT_TRUE(rewarder->GetReward());
    EXPECT_EQ(CurrentUser::main()->Get(ItemID::glove), 7);
    EXPECT_EQ(rewarder->description->text(), "Gloves (x3)");
    EXPECT_EQ(rewarder->icon->sprite(), "booster_glove");
    // Saved at once: the stored profile already holds it.
    auto stored = UserUtils::ReadProfileFromDevice();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->inventory[ItemID::glove], 7);
}

TEST_F(SurpriseReward, AListWithNoPositiveWeightGivesNothing) {
    rewarder->rewards = {{ItemID::glove, 3, 0, "booster_glove"}, {ItemID::spin, 1, -1, "spin"}};
    EXPECT_FALSE(rewarder->GetReward());
    EXPECT_EQ(CurrentUser::main()->Get(ItemID::glove), 4);
    EXPECT_EQ(rewarder->description->text(), "");
    EXPECT_EQ(engine.prefs().GetString(UserUtils::userSaveKey, ""), "") << "nothing written";
}

} // namespace
