// The coin shop and the coin reward popup in the running game over the level screen, with the
// review pictures build/screenshots/shop/: the level's coin counter, the shop, the store's test
// sheet of a release build, the coin reward popup counting up and the coin exchange.

#include "RunningGame.h"

#include "app/GameApp.h"
#include "app/StoreSetup.h"
#include "app/level/CointMeta.h"
#include "app/level/LevelScreenFrame.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupCoinReward.h"
#include "app/popups/PopupExchangeCoin.h"
#include "app/popups/PopupShopCoin.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "meta/CoinHelper.h"
#include "platform/StoreTestDialog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

// Runs each test inside the whole running game, so a tap in a popup, the stored balance and the
// counter on the level screen are checked together. CoinHelper::coins is the balance itself, while
// CounterText() is what the player reads, and the two may differ while coins are in flight.
class ShopScreens : public game_app_testing::RunningGame {
protected:
    // Files the picture under the shop folder of the review pictures. The tests here drop the
    // returned image, so no check depends on what it shows.
    engine::Image Shot(const char* file) {
        return game_app_testing::ReviewShot(app->engine(), std::filesystem::path("shop") / file);
    }
};

TEST_F(ShopScreens, ScorePointsAreCoinsAndAPackBoughtInTheShopReachesTheLevelsCounter) {
    // The totals below are absolute, so the balance has to start at zero: 1250 earned, then 1250 +
    // 500000 = 501250 after the pack.
    ASSERT_EQ(CoinHelper::coins, 0);
    Tessal::GameCore::SessionInfo::current->AddScorePoint(1250);
    Frames(5);
    EXPECT_EQ(CoinHelper::coins, 1250);
    EXPECT_EQ(CounterText(), "1,250");
    Shot("level-coins.png");

    PopupShopCoin* shop = CanvasGlobal::showPopupShopCoin();
    ASSERT_NE(shop, nullptr);
    Frames(40);
    Shot("shop.png");
    // A development build pays at once; the counter behind the shop counts up as the coins land.
    TapOn(shop->gameObject(), "ButtonBuy1");
    Frames(2);
    EXPECT_EQ(CoinHelper::coins, 501250);
    EXPECT_EQ(CounterText(), "1,250") << "the number waits for the coins";
    // Long enough for the coins to land; only then may the label catch up with the balance, which
    // has held 501250 since the purchase.
    Frames(160);
    EXPECT_EQ(CounterText(), "501,250");
    TapOn(shop->gameObject(), "ButtonClose");
    Frames(40);
    EXPECT_FALSE(CanvasGlobal::instance()->isAlreadyShown<PopupShopCoin>());
}

TEST_F(ShopScreens, AReleaseBuildsPurchaseShowsTheLabelledTestSheetOverTheShop) {
    // The store is swapped before the shop opens, so the tap on the pack stops at a question
    // instead of paying at once.
    installStore(app->engine(), StoreMode::AskFirst);
    PopupShopCoin* shop = CanvasGlobal::showPopupShopCoin();
    ASSERT_NE(shop, nullptr);
    Frames(40);
    TapOn(shop->gameObject(), "ButtonBuy3");
    Frames(2);
    auto sheets = app->engine().world().FindObjectsOfType<StoreTestDialog>();
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_TRUE(sheets[0]->shown());
    Shot("store-test-sheet.png");
    // Choosing the pack credits nothing by itself; the coins come only from the sheet's own
    // ButtonBuy.
    EXPECT_EQ(CoinHelper::coins, 0);
    TapOn(sheets[0]->gameObject(), "ButtonBuy");
    EXPECT_EQ(CoinHelper::coins, 6000000);
    Frames(160);
    EXPECT_EQ(CounterText(), "6,000,000");
}

TEST_F(ShopScreens, TheCoinRewardPopupCountsUpOverTheLevel) {
    PopupCoinReward* reward = CanvasGlobal::showPopupCoinReward(2500);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(CoinHelper::coins, 2500) << "credited the moment it opened";
    Frames(70);
    Shot("coin-reward.png");
    TapOn(reward->gameObject(), "TapCatcher");
    EXPECT_EQ(game_app_testing::TextOf(reward->gameObject(), "TextCoins"), "2,500");
    Frames(160);
    EXPECT_EQ(CounterText(), "2,500") << "the coins are collected into the counter";
    EXPECT_FALSE(CanvasGlobal::instance()->isAlreadyShown<PopupCoinReward>());
}

TEST_F(ShopScreens, TheCoinExchangeListsItsTwoOffers) {
    // The balance is set directly rather than earned, then refreshed before the popup opens.
    CoinHelper::setCoins(app->engine().securePrefs(), 150000000);
    CointMeta::refreshAll();
    PopupExchangeCoin* exchange = CanvasGlobal::instance()->openPopupInternal<PopupExchangeCoin>();
    ASSERT_NE(exchange, nullptr);
    Frames(40);
    Shot("exchange.png");
    EXPECT_EQ(game_app_testing::TextOf(exchange->gameObject(), "TextCash1"), "$10.00");
}

} // namespace
