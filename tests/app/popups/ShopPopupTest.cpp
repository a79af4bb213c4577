// The coin shop and the coin reward popup: what the rows show, that every buy and claim pays once
// however often it is pressed, and that coins given reach the store at once.

#include "PopupTestKit.h"

#include "app/StoreSetup.h"
#include "app/popups/ILvShopCoin.h"
#include "app/popups/PopupCoinReward.h"
#include "app/popups/PopupShopCoin.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"
#include "platform/StoreTestDialog.h"
#include "support/LogCapture.h"

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <string>

using namespace popup_testing;
using namespace Quorvin;

namespace {

class Shop : public PopupWorld {
protected:
    // The rewarded videos asked for, answered by the test.
    std::vector<std::function<void(bool)>> videos;

    Shop() {
        CoinHelper::coins = 0;
        // Keeps the completion callback instead of calling it, so a test decides when a video
        // ends, with what result and how many times it is reported.
        ILvShopCoinFree::showRewardedVideo = [this](std::string_view placement,
                                                    std::function<void(bool)> done) {
            EXPECT_EQ(placement, "coin_free");
            videos.push_back(std::move(done));
        };
    }
    // The video hook holds this fixture, and the hook, the installed store and the coin count are
    // static, so they are cleared here before the next test starts.
    ~Shop() override {
        ILvShopCoinFree::showRewardedVideo = nullptr;
        DesktopStore::Install(nullptr);
        CoinHelper::coins = 0;
    }
    PopupShopCoin& OpenShop() {
        PopupShopCoin* shop = CanvasGlobal::showPopupShopCoin();
        EXPECT_NE(shop, nullptr);
        Frames(2);
        return *shop;
    }
    // Two presses a few frames apart, as a quick double tap gives.
    void DoubleTap(engine::GameObject& root, std::string_view button) {
        // The presses are 6 frames, or 0.1 s, apart. A failed ASSERT leaves this helper alone, not
        // the test that called it.
        ASSERT_TRUE(Click(root, button));
        Frames(6);
        ASSERT_TRUE(Click(root, button));
        Frames(2);
    }
    // The fallback of -1 tells a balance that was not written from a stored balance of 0.
    int64_t Stored() { return engine->securePrefs().GetLong(CoinHelper::KEY_COINS, -1); }
};

TEST_F(Shop, EachRowShowsItsPackInOrderAndTheFirstIsTheFreeOne) {
    PopupShopCoin& shop = OpenShop();
    ASSERT_EQ(shop.listItem.size(), kCoinPacks.size());
    const std::pair<const char*, const char*> shown[] = {
        {"+50", ""},
        {"+500,000", "$0.99"},
        {"+2,750,000", "$4.99"},
        {"+6,000,000", "$9.99"},
        {"+13,000,000", "$19.99"},
    };
    for (size_t i = 0; i < kCoinPacks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shop.listItem[i]->textAmount->text(), shown[i].first);
        EXPECT_EQ(shop.listItem[i]->textPrice->text(), shown[i].second);
        // Comparing product ids ties each row to its entry in kCoinPacks, which the buy tests rely
        // on when they press ButtonBuy with a pack's index.
        EXPECT_EQ(shop.listItem[i]->pack().pid, kCoinPacks[i].pid);
    }
    EXPECT_NE(dynamic_cast<ILvShopCoinFree*>(shop.listItem[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<ILvShopCoinFree*>(shop.listItem[1].get()), nullptr);
}

// Every paid row, double tapped in a development build: one purchase, credited once, flushed.
TEST_F(Shop, ADoubleTapOnEveryBuyButtonBuysOnce) {
    // In this mode the purchase finishes within the press, so the balance can be checked without a
    // sheet to answer.
    installStore(*engine, StoreMode::CompleteAtOnce);
    PopupShopCoin& shop = OpenShop();
    int64_t expected = 0;
    // Starts at 1 because row 0 is the free pack, which asks for a video and not for a purchase.
    for (size_t i = 1; i < kCoinPacks.size(); ++i) {
        SCOPED_TRACE(kCoinPacks[i].pid);
        DoubleTap(shop.gameObject(), fmt::format("ButtonBuy{}", i));
        // A running total: 500,000 after the first paid row, 3,250,000 after the second and
        // 22,250,000 after the fourth. A double credit in one row would show up at that row.
        expected += kCoinPacks[i].amount;
        EXPECT_EQ(CoinHelper::coins, expected);
        EXPECT_EQ(Stored(), expected);
    }
    // A tap well after the last is a new purchase.
    Frames(60);
    ASSERT_TRUE(Click(shop.gameObject(), "ButtonBuy1"));
    EXPECT_EQ(CoinHelper::coins, expected + 500000);
}

TEST_F(Shop, APurchaseNoticeForAnotherProductOrAClosedShopPlaysNothing) {
    PopupShopCoin& shop = OpenShop();
    testing_support::LogCapture log;
    // The test installs no store, so a change in the balance after this event could come only from
    // a listener such as a row.
    Tessal::GameCore::EventManager::TriggerEvent(Tessal::GameCore::PurchaseSuccessEvent{"lotusgem.unknown"});
    EXPECT_EQ(CoinHelper::coins, 0) << "the rows never credit: the store does";
    shop.Close();
    Frames(40);
    // By now the rows must have unsubscribed, although the row objects are still there to be asked
    // about. A later purchase then finds no row of the closed shop listening.
    for (const auto& item : shop.listItem)
        EXPECT_FALSE(
            Tessal::GameCore::EventManager::SubscriptionExists<Tessal::GameCore::PurchaseSuccessEvent>(
                item.get()));
}

// A release build: the test sheet asks, the player closes the shop, then buys on the sheet.
TEST_F(Shop, APurchaseConfirmedAfterTheShopClosedIsCreditedOnce) {
    installStore(*engine, StoreMode::AskFirst);
    PopupShopCoin& shop = OpenShop();
    DoubleTap(shop.gameObject(), "ButtonBuy2");
    std::vector<StoreTestDialog*> sheets = engine->world().FindObjectsOfType<StoreTestDialog>();
    // The double tap on the buy button must leave a single sheet, since a second one could be
    // confirmed as a second purchase.
    ASSERT_EQ(sheets.size(), 1u);
    StoreTestDialog& sheet = *sheets[0];
    EXPECT_TRUE(sheet.shown());
    EXPECT_EQ(sheet.productText(), "lotusgem.2m5  $4.99");
    PressBack(); // closes the shop, not the sheet
    Frames(40);
    EXPECT_FALSE(global->isAlreadyShown<PopupShopCoin>());
    EXPECT_EQ(CoinHelper::coins, 0);
    // The sheet is still usable after the shop has closed, so it cannot depend on the shop being
    // open. The two clicks come with no frame between them; crediting both would give 5,500,000.
    sheet.buyButton()->Click();
    sheet.buyButton()->Click();
    EXPECT_EQ(CoinHelper::coins, 2750000);
    EXPECT_EQ(Stored(), 2750000);
    EXPECT_FALSE(sheet.shown());
    EXPECT_TRUE(DesktopStore::instance()->PendingOrders().empty());
}

TEST_F(Shop, ACancelledTestPurchaseGivesNothing) {
    installStore(*engine, StoreMode::AskFirst);
    PopupShopCoin& shop = OpenShop();
    ASSERT_TRUE(Click(shop.gameObject(), "ButtonBuy4"));
    std::vector<StoreTestDialog*> sheets = engine->world().FindObjectsOfType<StoreTestDialog>();
    ASSERT_EQ(sheets.size(), 1u);
    sheets[0]->cancelButton()->Click();
    EXPECT_EQ(CoinHelper::coins, 0);
    // Cancelling must also end the order inside the store, not just hide the sheet.
    EXPECT_FALSE(DesktopStore::instance()->busy());
}

TEST_F(Shop, ADoubleTapOnTheFreePackAsksForOneVideoAndItsRewardPaysFiftyOnce) {
    PopupShopCoin& shop = OpenShop();
    DoubleTap(shop.gameObject(), "ButtonBuy0");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(CoinHelper::coins, 0) << "nothing before the reward";
    videos[0](true);
    // The same callback is called twice, so the guard has to sit with the request itself. Without
    // it the balance would be 100.
    videos[0](true); // a second reward notice for the same video
    EXPECT_EQ(CoinHelper::coins, 50);
    EXPECT_EQ(Stored(), 50) << "flushed at once";
}

TEST_F(Shop, AVideoThatFailsPaysNothingAndTheFreePackCanBeAskedAgain) {
    PopupShopCoin& shop = OpenShop();
    ASSERT_TRUE(Click(shop.gameObject(), "ButtonBuy0"));
    videos.at(0)(false);
    EXPECT_EQ(CoinHelper::coins, 0);
    // Waits a full second, well beyond the 6 frames of a double tap, so the next press counts as a
    // new request.
    Frames(60);
    ASSERT_TRUE(Click(shop.gameObject(), "ButtonBuy0"));
    ASSERT_EQ(videos.size(), 2u);
}

TEST_F(Shop, AFreePackRewardThatComesAfterTheShopClosedStillPays) {
    PopupShopCoin& shop = OpenShop();
    ASSERT_TRUE(Click(shop.gameObject(), "ButtonBuy0"));
    shop.Close();
    Frames(40);
    // The reward arrives 40 frames after Close, so paying it must not depend on an open shop.
    videos.at(0)(true);
    EXPECT_EQ(CoinHelper::coins, 50);
}

class CoinReward : public Shop {};

TEST_F(CoinReward, TheCoinsAreCreditedAndFlushedWhenItOpensAndCountUpOverASecondAndAHalf) {
    // Starting from 100 shows that the reward is added to the balance and does not replace it: 100
    // + 1,200 = 1,300, checked before a single frame has run.
    CoinHelper::coins = 100;
    PopupCoinReward* popup = CanvasGlobal::showPopupCoinReward(1200);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CoinHelper::coins, 1300);
    EXPECT_EQ(Stored(), 1300);
    EXPECT_EQ(popup->textCoins->text(), "0");
    EXPECT_EQ(popup->phase, 0);
    Frames(45); // 0.75 s
    // Half of 1,200 is about 600, which has no thousands separator, so stoi can read it. It would
    // read "1,200" as 1.
    const int halfway = std::stoi(popup->textCoins->text());
    EXPECT_GE(halfway, 560);
    EXPECT_LE(halfway, 620) << "about half way";
    // 45 + 46 = 91 frames are just over 1.5 s, so the count has ended. The half-second hold then
    // runs to about frame 120: frame 116 is still inside it and frame 126 is past it.
    Frames(46);
    EXPECT_EQ(popup->textCoins->text(), "1,200");
    EXPECT_EQ(popup->phase, 1);
    Frames(25);
    EXPECT_FALSE(popup->closing()) << "it stays half a second";
    Frames(10);
    EXPECT_TRUE(popup->closing());
    Frames(40);
    EXPECT_FALSE(global->isAlreadyShown<PopupCoinReward>());
    // Counting up and closing are for show; neither may credit the coins again.
    EXPECT_EQ(CoinHelper::coins, 1300);
}

TEST_F(CoinReward, ATapDuringTheCountShowsTheWholeAmountAndASecondTapChangesNothing) {
    PopupCoinReward* popup = CanvasGlobal::showPopupCoinReward(2750000);
    ASSERT_NE(popup, nullptr);
    Frames(10);
    // Only 18 frames have passed when this returns, far short of the 90 the count takes, so the
    // full amount on screen must come from the tap.
    DoubleTap(popup->gameObject(), "TapCatcher");
    EXPECT_EQ(popup->textCoins->text(), "2,750,000");
    EXPECT_EQ(popup->phase, 1);
    EXPECT_EQ(CoinHelper::coins, 2750000);
}

TEST_F(CoinReward, TheBackKeyDoesNotCloseIt) {
    ASSERT_NE(CanvasGlobal::showPopupCoinReward(10), nullptr);
    Frames(2);
    PressBack();
    EXPECT_TRUE(global->isAlreadyShown<PopupCoinReward>());
}

} // namespace
