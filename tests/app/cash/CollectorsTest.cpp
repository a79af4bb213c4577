// The coin counter's and the generic collector's flying icons: how many fly, when the number
// counts and when the caller hears the end.

#include "CashTestKit.h"

#include "app/cash/CFxIcon.h"
#include "app/cash/UIDirectorCoin.h"
#include "app/cash/UIItemCollector.h"
#include "meta/CoinHelper.h"

using namespace cash_testing;
using namespace Quorvin;

namespace {

class Collectors : public CashWorld {
protected:
    // Initialised after the CashWorld constructor has run, so the engine and its world already
    // exist.
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine->world(), "CollectorCanvas", 100);
    size_t Icons() const { return engine->world().FindObjectsOfType<CFxIcon>().size(); }
    engine::GameObject& Place(const char* name, engine::Vec2 at) {
        engine::ui::RectTransform& r = engine::ui::CreateElement(engine->world(), name, &canvas.transform());
        r.SetAnchoredPosition(at);
        return r.gameObject();
    }
    // The coin balance is static and would otherwise carry 1250 into the next test.
    ~Collectors() override { CoinHelper::coins = 0; }
};

TEST_F(Collectors, TheCoinCounterFliesThirtyCoinsAndCountsOnceTheFirstHasLanded) {
    engine::GameObject& place = Place("Coins", {300, 850});
    UIDirectorCoin& counter = place.AddComponent<UIDirectorCoin>();
    engine::ui::RectTransform& text = engine::ui::CreateElement(engine->world(), "Text", &place.transform());
    counter.textValueUI = text.gameObject().AddComponent<engine::ui::Text>().Self<engine::ui::Text>();
    counter.iconCoin = place.Self();
    // The balance already includes the gain when the effect starts, so the counter has to work
    // back: 1250 less the 250 being added gives the 1,000 expected at half a second.
    CoinHelper::setCoins(engine->securePrefs(), 1250);
    int ended = 0;
    counter.showCollectingFx({0, 0, 0}, 250, [&] { ++ended; });
    Seconds(0.5);
    EXPECT_GT(Icons(), 5u);
    EXPECT_EQ(counter.textValueUI->text(), "1,000") << "the count starts from the old balance";
    // Three seconds in all, enough for the count to reach 1,250, the last icon to go and the
    // callback to run exactly once.
    Seconds(2.5);
    EXPECT_EQ(counter.textValueUI->text(), "1,250");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Icons(), 0u);

    // Nothing to add still counts (from the balance to itself) and ends.
    counter.showCollectingFx({0, 0, 0}, 0, [&] { ++ended; });
    // The end is reported here too, so a caller waiting on the callback isn't left hanging by a
    // zero gain.
    Seconds(3);
    EXPECT_EQ(ended, 2);
}

TEST_F(Collectors, TheGenericCollectorEndsWhenItsLastIconLandsAndNeverWithNoIcons) {
    engine::GameObject& place = Place("Collector", {0, -600});
    UIItemCollector& collector = place.AddComponent<UIItemCollector>();
    collector.flyingIcon = {"coin", {60, 60}};
    CollectingFxOption option;
    option.spawnCount = 4;
    option.spawnInterval = 0.2f;
    option.duration = 0.5f;
    int spawned = 0, ended = 0;
    // The same option is used for both runs, so this counter staying at 4 shows that the second
    // run made no icon.
    option.onItemSpawnedCallback = [&](CFxIcon&) { ++spawned; };
    collector.showCollectingFx({0, 600, 0}, option, [&] { ++ended; });
    Seconds(1.0); // the last icon set off at 0.6 s and lands at 1.1 s
    EXPECT_EQ(spawned, 4);
    EXPECT_EQ(ended, 0);
    // Now at 1.3 s, past the last landing at 1.1 s.
    Seconds(0.3);
    EXPECT_EQ(ended, 1);

    // With no icons there is no last landing, so the callback is not called. Code that waits for
    // the end must ask for at least one icon.
    option.spawnCount = 0;
    collector.showCollectingFx({0, 600, 0}, option, [&] { ++ended; });
    Seconds(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(spawned, 4);
}

} // namespace
