// The kit's booster panel over a fixture session: which boosters it offers and in what order, what
// each button shows of the player's stock and the booster's texts, the bar that comes and goes in
// unscaled time and cancels a booster waiting for its cell, and the menu's start.

#include "BoosterTestKit.h"

#include "core/boosters/BoosterButton.h"
#include "core/boosters/BoosterMenu.h"
#include "core/boosters/BoosterPanel.h"
#include "core/boosters/BoosterUI.h"
#include "core/boosters/ExtraMovesBooster.h"
#include "core/content/ContentKinds.h"
#include "core/contents/IGoalExclusive.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"

#include "support/ParamName.h"

#include <filesystem>
#include <map>

using namespace boosters_test;

namespace {

// A booster that fits every goal, so it belongs only in a level that has one.
class AnyGoalBooster : public ExtraMovesBooster, public IGoalExclusive {
public:
    bool IsCompatibleWithGoal(const ILevelGoal&) const override { return true; }
};

// Two extra single-use boosters. The lower-case alpha tests the sort order and carries its own
// title and description, while GoalBound uses the test's own class, so its kind must be registered
// before a world loads this text.
inline constexpr const char* kPanelPrototypes = R"(
  <Prototype name="alpha" kind="ExtraMovesBooster" path="Boosters">
    <Values itemID="extramoves" title="Alpha" description="First of all"/>
  </Prototype>
  <Prototype name="GoalBound" kind="AnyGoalBooster" path="Boosters"/>
)";

// Feeds the panel's buttons from a stock map that a test can change at any moment. A test calls
// Begin first, or builds its own world and canvas, because the canvas stays null until then.
class KitPanel : public BoosterTest {
protected:
    engine::ui::Canvas* canvas = nullptr;
    // An item missing from the map counts as zero. The transparent std::less<> lets find take a
    // string_view without building a string.
    std::map<std::string, int, std::less<>> stock;

    void SetUp() override {
        BoosterTest::SetUp();
        ContentKinds::Register<AnyGoalBooster>("AnyGoalBooster");
        // The hook is static and captures this fixture, so it has to be cleared before the fixture
        // goes away.
        BoosterButton::itemCount = [this](std::string_view item) {
            const auto found = stock.find(item);
            return found == stock.end() ? 0 : found->second;
        };
    }
    void TearDown() override {
        BoosterButton::itemCount = nullptr;
        // The tests set this static hook themselves; clearing it here keeps one test's texts out
        // of the next.
        IBooster::localize = nullptr;
        BoosterTest::TearDown();
    }
    void Begin() {
        Start({"RGB", "GBR"}, TestWorld::Loop::Field, kPanelPrototypes);
        canvas = &engine::ui::CreateCanvas(world->engine().world(), "Canvas", 200);
    }
    static std::vector<std::string> Names(const BoosterPanel& panel) {
        std::vector<std::string> names;
        // An empty reference or a button without a booster becomes a visible placeholder, so the
        // comparison fails with a readable list instead of a null access.
        for (const engine::Ref<BoosterButton>& b : panel.buttons)
            names.push_back(b && b->booster ? b->booster->name() : "<none>");
        return names;
    }
    // Counts the button objects really parented to the panel. Names reads the panel's own list,
    // which could look right while old buttons were still hanging under it.
    int ButtonsUnder(const BoosterPanel& panel) const {
        int n = 0;
        for (const engine::Transform* child : panel.transform().children())
            n += child->gameObject().GetComponent<BoosterButton>() ? 1 : 0;
        return n;
    }
};

struct OfferCase {
    const char* name;
    BoosterPanel::Type type;
    std::vector<std::string> offered;
};
const OfferCase kOffers[] = {
    // Paint and pearls belong with the tap and path rules, the goal-bound one with a goal this
    // level lacks; byte order puts the lower-case name last.
    {"SingleUse", BoosterPanel::Type::SingleUse, {"ExtraMoves", "Surprise", "alpha"}},
    {"MultipleUse", BoosterPanel::Type::MultipleUse, {"Firework", "Glove", "Tornado"}},
};

class Offers : public KitPanel, public ::testing::WithParamInterface<OfferCase> {};

// The names are checked straight after Create, with no frame in between, so the panel has to fill
// its list while it is being created.
TEST_P(Offers, ThePanelOffersTheBoostersOfItsKindThatFitTheLevelSortedByName) {
    const OfferCase& c = GetParam();
    Begin();
    BoosterPanel& panel = BoosterPanel::Create(world->engine().world(), canvas->rectTransform(), c.type);
    EXPECT_EQ(Names(panel), c.offered);
    // Shown again, it makes its buttons anew rather than adding to the old ones.
    panel.gameObject().SetActive(false);
    panel.gameObject().SetActive(true);
    // The second check comes a frame after the panel is switched back on, and the child count must
    // equal the offer: three buttons, not six.
    world->Frames(1);
    EXPECT_EQ(Names(panel), c.offered);
    EXPECT_EQ(ButtonsUnder(panel), static_cast<int>(c.offered.size()));
}

INSTANTIATE_TEST_SUITE_P(Boosters, Offers, ::testing::ValuesIn(kOffers), testing_support::ByName{});

TEST_F(KitPanel, AButtonShowsTheStockOrTheEmptyMarkAndTheBoostersTexts) {
    Begin();
    IBooster::localize = [](std::string_view key) { return "text of " + std::string(key); };
    stock["glove"] = 3;
    BoosterPanel& panel = BoosterPanel::Create(world->engine().world(), canvas->rectTransform(),
                                               BoosterPanel::Type::MultipleUse);
    // The indexing below relies on this size and on the name order Firework, Glove, Tornado, which
    // puts the glove at 1.
    ASSERT_EQ(panel.buttons.size(), 3u);
    BoosterButton& glove = *panel.buttons[1];
    EXPECT_EQ(glove.counter->text(), "3");
    EXPECT_TRUE(glove.counter->gameObject().activeInHierarchy());
    EXPECT_FALSE(glove.nullCounter->activeSelf());
    EXPECT_EQ(glove.title->text(), "text of booster/item/glove/title") << "a localised booster";
    EXPECT_EQ(glove.description->text(), "text of booster/item/glove/description");

    // The stock runs out: the counter gives way to the empty mark once the counts are refreshed.
    stock["glove"] = 0;
    // The map already says 0, yet the button still shows 3: it does not poll the stock, so whoever
    // changes the counts has to invoke onItemCountsChanged.
    EXPECT_EQ(glove.counter->text(), "3");
    BoosterButton::onItemCountsChanged.Invoke();
    EXPECT_FALSE(glove.counter->gameObject().activeInHierarchy());
    EXPECT_TRUE(glove.nullCounter->activeSelf());

    BoosterPanel& singles =
        BoosterPanel::Create(world->engine().world(), canvas->rectTransform(), BoosterPanel::Type::SingleUse);
    // Upper-case letters come before lower-case ones in byte order, so alpha is the last button.
    // Its item, extramoves, has no entry in the stock, which is why the empty mark is expected at
    // the end of this test.
    BoosterButton& alpha = *singles.buttons.back();
    EXPECT_EQ(alpha.title->text(), "Alpha") << "a booster that is not localised shows its own title";
    EXPECT_EQ(alpha.description->text(), "First of all");
    EXPECT_TRUE(alpha.nullCounter->activeSelf());
}

TEST_F(KitPanel, TheBarComesAndGoesInUnscaledTimeAndItsCancelStopsAWaitingBooster) {
    Begin();
    BoosterUI& bar = BoosterUI::Create(world->engine().world(), canvas->rectTransform());
    EXPECT_FALSE(bar.shown());
    world->engine().time().timeScale = 0; // a paused game still shows the bar come and go
    bar.Show();
    EXPECT_TRUE(bar.shown());
    ASSERT_TRUE(bar.animator->HasClip(BoosterUI::kShowClip));
    // Two frames in, the clip has to be playing; 30 frames later it has to be over. With the time
    // scale at 0, an animator on scaled time would never reach its end.
    world->Frames(2);
    EXPECT_TRUE(bar.animator->IsPlaying(BoosterUI::kShowClip));
    world->Frames(30);
    EXPECT_FALSE(bar.animator->IsPlaying(BoosterUI::kShowClip));
    bar.Hide();
    // shown turns false as soon as Hide is called, while the object stays active until the clip
    // has played. Code that asks whether the bar is up should use shown, not activeSelf.
    EXPECT_FALSE(bar.shown());
    EXPECT_TRUE(bar.gameObject().activeSelf()) << "it goes only at the end of its clip";
    world->Frames(30);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    world->engine().time().timeScale = 1;

    RunDirectly("Glove");
    ASSERT_TRUE(WaitForTouch());
    // The Hide above ended with the bar switched off, so it is shown again before its cancel
    // button is clicked.
    bar.Show();
    bar.cancelButton->Click();
    // The click has to reach the waiting glove and end it within 60 frames, with the touch mode
    // back to Regular, no use announced and the board untouched.
    ASSERT_TRUE(world->StepUntil([&] { return !running.IsRunning(); }, 60, "the glove ending"));
    EXPECT_EQ(control->currentMode, ControlMode::Regular);
    EXPECT_EQ(used.count, 0) << "a cancelled booster has not acted";
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"RGB", "GBR"}));
}

TEST_F(KitPanel, TheMenusStartMarksTheSessionsBoosterAsChosen) {
    Begin();
    BoosterMenu& menu = world->engine().world().CreateObject("Menu").AddComponent<BoosterMenu>();
    // Checked first, so that a flag already set cannot make the final expectation pass.
    ASSERT_FALSE(world->session().boosterSelected);
    menu.StartLevel();
    EXPECT_TRUE(world->session().boosterSelected);
}

// For review: both rows of the kit's panel and its bar over a board.
TEST_F(KitPanel, ThePanelsAndTheBarAsTheyShow) {
    // Begin is not used here, since this world needs a screen to draw on and its own list of
    // content documents.
    TestWorld::Options o;
    o.prototypes = kPanelPrototypes;
    o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml", "Boosters.xml"};
    o.screen = engine::HeadlessOptions{540, 960};
    Make({"RGBY", "GBYR", "BYRG"}, std::move(o));
    canvas = &engine::ui::CreateCanvas(world->engine().world(), "Canvas", 200);
    IBooster::localize = [](std::string_view key) -> std::string {
        static const std::map<std::string, std::string, std::less<>> texts = {
            {"booster/item/glove/title", "Glove"},
            {"booster/item/glove/description", "Breaks one cell"},
            {"booster/item/tornado/title", "Tornado"},
            {"booster/item/tornado/description", "Reshuffles the board"},
            {"booster/item/firework/title", "Firework"},
            {"booster/item/firework/description", "Clears every cell of one colour"},
            {"booster/item/extramoves/title", "Extra Moves"},
            {"booster/item/extramoves/description", "Five more moves"},
            {"booster/item/surprise/title", "Surprise"},
            {"booster/item/surprise/description", "One booster, drawn at random"},
        };
        // A key without a text comes back unchanged, so a missing entry shows up in the picture as
        // its key.
        const auto found = texts.find(key);
        return found == texts.end() ? std::string(key) : found->second;
    };
    // One single-digit and one two-digit counter; the tornado has no entry, so its button shows
    // the empty mark.
    stock["glove"] = 2;
    stock["firework"] = 12;
    BoosterPanel& multiple = BoosterPanel::Create(world->engine().world(), canvas->rectTransform(),
                                                  BoosterPanel::Type::MultipleUse);
    // The anchored positions keep the three pieces apart: one row at 600, the other at -560 and
    // the bar below it at -850.
    multiple.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 600});
    BoosterPanel& single =
        BoosterPanel::Create(world->engine().world(), canvas->rectTransform(), BoosterPanel::Type::SingleUse);
    single.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -560});
    BoosterUI& bar = BoosterUI::Create(world->engine().world(), canvas->rectTransform());
    bar.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -850});
    bar.Show();
    world->Frames(20);
    const std::filesystem::path folder = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "boosters";
    std::filesystem::create_directories(folder);
    // The test fails only if the picture cannot be saved; how it looks is not compared with
    // anything.
    EXPECT_TRUE(world->engine().Service<engine::Graphics>().SaveScreenshot(folder / "kit-panel.png"));
}

} // namespace
