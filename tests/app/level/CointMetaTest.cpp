// The level screen's coin counter: score points become coins one for one, the counter shows the
// balance, and the level's coins reach the disk when the counter goes, at a pause and at quit.
#include "app/level/CointMeta.h"
#include "engine/Engine.h"
#include "engine/prefs/PrefStores.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;
using Tessal::GameCore::CointUpdateEvent;

// Builds an engine over preference stores in a temporary folder, with 100 coins seeded and the
// counter on the same object as its text. The tests send amounts through CointUpdateEvent and
// compare three places: the balance in memory, the text, and the value on disk.
class CoinCounter : public ::testing::Test {
protected:
    CoinCounter() {
        engine::PrefStores stores = engine::OpenPrefStores(dir_.Path());
        engine_.SetStores(std::move(stores.plain), std::move(stores.secure));
        CoinHelper::setCoins(engine_.securePrefs(), 100);
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine_.world(), "Canvas");
        engine::ui::RectTransform& rect =
            engine::ui::CreateElement(engine_.world(), "TextCoin", canvas.rectTransform());
        // The object stays inactive while it is put together, so the counter is enabled only once
        // textCoin is set. The activation below is what makes it show 100 before any event.
        rect.gameObject().SetActive(false);
        text_ = &rect.gameObject().AddComponent<engine::ui::Text>();
        meta_ = &rect.gameObject().AddComponent<CointMeta>();
        meta_->textCoin = text_->Self<engine::ui::Text>();
        rect.gameObject().SetActive(true);
    }
    // The balance is static and outlives the engine, so it is put back to zero for the next test.
    ~CoinCounter() override { CoinHelper::coins = 0; }

    // What a start of the game after a crash now would read.
    int64_t coinsOnDisk() {
        // A second set of stores reads the folder afresh, so coins held only in the engine's
        // memory do not count. The default of -1 tells a missing key from a balance of zero.
        engine::PrefStores other = engine::OpenPrefStores(dir_.Path());
        return other.secure->GetLong(CoinHelper::KEY_COINS, -1);
    }

    // Declared before engine_, whose initializer uses the path; it is also destroyed after the
    // engine.
    testing_support::TempDir dir_{"coin-counter"};
    engine::Engine engine_{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, dir_.Path()}};
    engine::ui::Text* text_ = nullptr;
    CointMeta* meta_ = nullptr;
};

TEST_F(CoinCounter, ScorePointsBecomeCoinsAndReachTheDiskAtTheLevelsEnd) {
    EXPECT_EQ(text_->text(), "100");
    CointUpdateEvent::trigger(1250);
    CointUpdateEvent::trigger(1000000);
    // 100 + 1,250 + 1,000,000; the text adds the thousands separators.
    EXPECT_EQ(CoinHelper::coins, 1001350);
    EXPECT_EQ(text_->text(), "1,001,350");
    EXPECT_EQ(coinsOnDisk(), 100) << "level coins wait for the level's flush";

    meta_->gameObject().SetActive(false); // the level screen goes
    EXPECT_EQ(coinsOnDisk(), 1001350);
    CointUpdateEvent::trigger(5);
    EXPECT_EQ(CoinHelper::coins, 1001350) << "a counter that is gone adds nothing";
}

TEST_F(CoinCounter, PauseAndQuitFlushTheLevelsCoins) {
    CointUpdateEvent::trigger(40);
    engine_.SetPaused(true);
    EXPECT_EQ(coinsOnDisk(), 140);
    engine_.SetPaused(false);
    // The pause has already written 140, so these 60 reach the disk only through the flush at
    // quit.
    CointUpdateEvent::trigger(60);
    engine_.Quit();
    EXPECT_EQ(coinsOnDisk(), 200);
}

TEST_F(CoinCounter, BoosterPaymentBeyondTheBalanceTakesNothing) {
    // A payment is a negative amount. 100 - 150 would go below zero, so it is refused whole and
    // not cut down to the balance; -50 fits and leaves 50.
    CointUpdateEvent::trigger(-150);
    EXPECT_EQ(CoinHelper::coins, 100);
    EXPECT_EQ(text_->text(), "100");
    CointUpdateEvent::trigger(-50);
    EXPECT_EQ(CoinHelper::coins, 50);
    EXPECT_EQ(text_->text(), "50");
}

} // namespace
