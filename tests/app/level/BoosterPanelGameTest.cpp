// The level screen's priced boosters in the running game: the coin check and its toast, choosing a
// booster, paying only once it has acted, cancelling for free, the mission step and the pulse.

#include "../RunningGame.h"

#include "app/GameSetting.h"
#include "app/labels/Localization.h"
#include "app/level/BoosterButtonMeta.h"
#include "app/level/BoosterPanelMeta.h"
#include "app/level/CointMeta.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Toast.h"
#include "core/boosters/BoosterButton.h"
#include "core/boosters/IBooster.h"
#include "core/content/Content.h"
#include "core/events/GameEvents.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

namespace {

// Runs the priced booster shelf in the full game: a tap compares the coins with the price, a
// choice slides in the cancel button, and the price is taken only when a BoosterUsedEvent arrives.
// Tests tap real buttons but mostly raise that event by hand, so payment is checked apart from the
// booster's effect on the board. The fixture's two static hooks record mission steps and pulses
// and are removed before the game is torn down, because they capture the fixture. The last tests
// check the boosters' texts and the stock on the kit's buttons.
class BoosterShelf : public game_app_testing::RunningGame {
protected:
    std::vector<std::string> missionSteps;
    int pulses = 0;

    void SetUp() override {
        RunningGame::SetUp();
        BoosterPanelMeta::advanceMission = [this](std::string_view task) { missionSteps.emplace_back(task); };
        BoosterPanelMeta::hapticPulse = [this] { ++pulses; };
    }
    void TearDown() override {
        BoosterPanelMeta::advanceMission = nullptr;
        BoosterPanelMeta::hapticPulse = nullptr;
        RunningGame::TearDown();
    }
    BoosterPanelMeta& Panel() {
        LevelScreenFrame* frame = Frame();
        EXPECT_TRUE(frame && frame->boosterPanel);
        return *frame->boosterPanel;
    }
    void SetCoins(int64_t coins) {
        // The amount is set first and the displays refreshed after it, so that they agree with
        // what the panel checks.
        CoinHelper::setCoins(app->engine().securePrefs(), coins);
        CointMeta::refreshAll();
    }
    // A hidden toast or one without a text element counts as the empty string, so an old message
    // on a hidden toast is not taken for a new one.
    std::string ToastShown() {
        Toast* toast = CanvasGlobal::instance()->toast.get();
        return toast && toast->gameObject().activeSelf() && toast->textMessage ? toast->textMessage->text()
                                                                               : "";
    }
    float CancelY() { return Panel().cancelGroup->transform().localPosition().y; }
};

// The mission task is listed separately because it does not follow the button's name: the glove
// reports UseHammer.
struct BoosterCase {
    const char* name;
    const char* button;
    int64_t price;
    const char* missionTask;
};
const BoosterCase kBoosters[] = {
    {"Glove", "ButtonGlove", 50, "UseHammer"},
    {"Tornado", "ButtonTornado", 100, "UseTornado"},
    {"Firework", "ButtonFirework", 150, "UseFirework"},
};

class EachBooster : public BoosterShelf, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(EachBooster, OneCoinShortShowsTheToastAndTheExactPriceChoosesItAndPaysOnlyOnceItActed) {
    const BoosterCase& c = GetParam();
    BoosterPanelMeta& panel = Panel();
    EXPECT_EQ(game_app_testing::TextOf(panel.gameObject(), std::string("TextPrice") + c.name),
              std::to_string(c.price));

    // For the glove this is 49 coins against a price of 50: the tap must show the toast and leave
    // nothing chosen.
    SetCoins(c.price - 1);
    TapOn(panel.gameObject(), c.button);
    EXPECT_EQ(ToastShown(), "Not enough points");
    EXPECT_FALSE(GameCore::SessionInfo::current->boosterSelected);
    EXPECT_FALSE(panel.usingBooster);
    EXPECT_FALSE(panel.cancelShown());

    // Exactly the price is enough, so the check has to let equal amounts through.
    SetCoins(c.price);
    TapOn(panel.gameObject(), c.button);
    Frames(6);
    TapOn(panel.gameObject(), c.button); // a double tap chooses it once
    EXPECT_TRUE(GameCore::SessionInfo::current->boosterSelected);
    ASSERT_TRUE(panel.usingBooster);
    EXPECT_EQ(panel.usingBooster->price, c.price);
    EXPECT_TRUE(panel.cancelShown());
    Frames(20);
    EXPECT_FLOAT_EQ(CancelY(), BoosterPanelMeta::kCancelShownY) << "slid in within 0.3 s";
    EXPECT_EQ(CoinHelper::coins, c.price) << "nothing is paid on choosing";

    // Stands in for the booster acting on the board; this event, and not the choice, takes the
    // coins.
    GameCore::EventManager::TriggerEvent(GameCore::BoosterUsedEvent{});
    EXPECT_EQ(CoinHelper::coins, 0);
    // The number on screen follows the payment without a refresh from the test.
    EXPECT_EQ(CounterText(), "0");
    EXPECT_EQ(missionSteps, std::vector<std::string>{c.missionTask});
    // The pulse obeys the player's vibration setting, so the expected count is read from it: one
    // when on, none when off.
    EXPECT_EQ(pulses, GameSetting::isVibrationEnabled() ? 1 : 0);
    Frames(20);
    EXPECT_FALSE(panel.cancelShown()) << "slid out and hidden";
    EXPECT_FLOAT_EQ(CancelY(), BoosterPanelMeta::kCancelHiddenY);

    // A second notice with nothing bought here charges nothing.
    GameCore::EventManager::TriggerEvent(GameCore::BoosterUsedEvent{});
    EXPECT_EQ(missionSteps.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Boosters, EachBooster, ::testing::ValuesIn(kBoosters), testing_support::ByName{});

TEST_F(BoosterShelf, CancellingAChosenBoosterKeepsTheCoinsAndFreesTheShelf) {
    // 120 covers the tornado's 100, so a wrong payment would leave 20, and it still covers the
    // glove's 50 afterwards.
    SetCoins(120);
    BoosterPanelMeta& panel = Panel();
    TapOn(panel.gameObject(), "ButtonTornado");
    Frames(20);
    ASSERT_TRUE(panel.cancelShown());
    TapOn(panel.gameObject(), "ButtonCancel");
    EXPECT_FALSE(panel.usingBooster);
    Frames(20);
    EXPECT_FALSE(panel.cancelShown());
    // The event comes after the cancel, when no booster is in use, so it must neither charge nor
    // report a mission step.
    GameCore::EventManager::TriggerEvent(GameCore::BoosterUsedEvent{});
    EXPECT_EQ(CoinHelper::coins, 120) << "a cancelled booster is never paid";
    EXPECT_TRUE(missionSteps.empty());
    // The shelf takes a new choice.
    TapOn(panel.gameObject(), "ButtonGlove");
    ASSERT_TRUE(panel.usingBooster);
    EXPECT_EQ(panel.usingBooster->type, BoosterType::Glove);
}

TEST_F(BoosterShelf, TheShelfWithItsChosenBoosterIsDrawnBelowTheBoard) {
    SetCoins(500);
    TapOn(Panel().gameObject(), "ButtonFirework");
    // Lets the cancel button finish sliding in before the picture is taken.
    Frames(30);
    game_app_testing::ReviewShot(app->engine(), "shop/booster-chosen.png");
}

// Every booster the game ships reads its title, description and first message from the game's
// texts table, never as a bare key.
TEST_F(BoosterShelf, EveryShippedBoosterShowsItsTextsFromTheGamesTable) {
    const std::vector<engine::Ref<GameCore::IBooster>> boosters =
        GameCore::Content::GetPrefabList<GameCore::IBooster>();
    // Stops here on an empty list, as the loop below would then pass without checking a single
    // booster.
    ASSERT_FALSE(boosters.empty());
    for (const engine::Ref<GameCore::IBooster>& booster : boosters) {
        SCOPED_TRACE(booster->name());
        for (const std::string& key : booster->RequriedLocalizationKeys())
            EXPECT_TRUE(Localization::table().has(key)) << key;
        EXPECT_EQ(booster->FirstMessage(), Localization::table().get(booster->FirstMessageLocalizedKey()));
        // A key missing from the table is shown as itself, so finding the key prefix in a text
        // means that no real text was found.
        EXPECT_EQ(booster->FirstMessage().find("booster/"), std::string::npos);
        EXPECT_EQ(booster->ShownTitle().find("booster/"), std::string::npos);
        EXPECT_EQ(booster->ShownDescription().find("booster/"), std::string::npos);
    }
    const engine::Ref<GameCore::IBooster> glove = GameCore::Content::GetPrefab<GameCore::IBooster>("Glove");
    ASSERT_TRUE(glove);
    EXPECT_EQ(glove->ShownTitle(), "Glove");
    EXPECT_EQ(glove->ShownDescription(), "Breaks one cell");
}

// The kit's booster buttons read the profile's stock in the game, and show it anew when the
// item counters refresh.
TEST_F(BoosterShelf, TheKitsBoosterButtonsShowTheProfilesStock) {
    CurrentUser* user = CurrentUser::main();
    ASSERT_TRUE(user);
    user->Set(ItemID::glove, 4);
    // The count comes through a static hook, which must be set before it can be called.
    ASSERT_TRUE(GameCore::BoosterButton::itemCount);
    EXPECT_EQ(GameCore::BoosterButton::itemCount("glove"), 4);
    // An unknown item name counts as 0 and is no error.
    EXPECT_EQ(GameCore::BoosterButton::itemCount("no-such-item"), 0);
    engine::World& world = app->engine().world();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world, "KitCanvas");
    GameCore::BoosterButton& button = GameCore::BoosterButton::Create(
        world, canvas.rectTransform(), {}, {0, 0}, GameCore::Content::GetPrefab<GameCore::IBooster>("Glove"));
    // The button takes up the stock while it is being created, so no refresh is needed for the
    // first number.
    EXPECT_EQ(button.counter->text(), "4");
    EXPECT_EQ(button.title->text(), "Glove");
    user->Set(ItemID::glove, 1);
    // Tells the counters about the new stock; the button must go from 4 to 1 without being made
    // again.
    RefreshItemCounters();
    EXPECT_EQ(button.counter->text(), "1");
}

} // namespace
