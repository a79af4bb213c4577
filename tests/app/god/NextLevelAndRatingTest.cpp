// The next-level popup (the next of the ten levels, stored and saved once whatever the taps, and
// no way round it with the back key) and the rating prompt with its day rule.
#include "GodBarTestKit.h"

#include "app/popups/ItemNode.h"
#include "app/popups/PopupGoNextLevel.h"
#include "app/popups/PopupRating.h"
#include "app/popups/Toast.h"
#include "core/level/LevelAssistant.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStores.h"
#include "engine/ui/Text.h"
#include "platform/Links.h"
#include "platform/StoreReview.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace {

using namespace god_testing;
using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

// Drives the next-level popup and the rating popup through CanvasGlobal on the GodBarTest fixture,
// and checks the rating day rule and the store link without a screen. The popup tests open a
// popup, let simulated time pass, call its click handlers directly, and then read what was left in
// the preferences and in static state. RatingHelper, Links, StoreReview and the selected level are
// static, so a test that installs a hook takes it out again: the lambdas hold references to locals
// or to the fixture.
struct NextCase {
    const char* name;
    int current, next;
};

// The rows cover both ends and the wrap: 9 still goes on to 10, while 10 returns to 1 instead of
// reaching 11.
const NextCase kNextCases[] = {{"FirstToSecond", 1, 2}, {"NinthToTenth", 9, 10}, {"TenthBackToFirst", 10, 1}};

class NextLevelNumber : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevelNumber, CyclesThroughTheTenLevels) {
    EXPECT_EQ(PopupGoNextLevel::nextLevel(GetParam().current), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelNumber, ::testing::ValuesIn(kNextCases), testing_support::ByName{});

class NextLevelPopup : public GodBarTest {
protected:
    // Selects a level before opening the popup, since a confirm stores the level after the
    // selected one: level 10 leads to 1 and level 4 to 5.
    PopupGoNextLevel* OpenFor(int god, int level) {
        auto design = std::make_shared<GameCore::LevelDesign>();
        design->number = level;
        GameCore::LevelDesign::selected = design;
        PopupGoNextLevel* popup = CanvasGlobal::showPopupGoNextLevel(god);
        Seconds(0.5);
        return popup;
    }
};

TEST_F(NextLevelPopup, ConfirmStoresTheNextLevelOnceAndKeepsTheSharedGodIndex) {
    GizaProgressMeta::godIndex = 3; // the bar moved it on when it opened the popup for god 2
    PopupGoNextLevel* popup = OpenFor(2, 10);
    ASSERT_NE(popup, nullptr);
    // Object names count from 1, so god index 2 shows God3.
    EXPECT_EQ(popup->god->gameObject().name(), "God3");
    popup->onClickConfirm();
    // The second tap comes before any time passes, while the popup is still there to take it. The
    // index went from 2 to 3 on the first tap and would read 4 if the second counted.
    popup->onClickConfirm();
    EXPECT_EQ(engine.prefs().GetInt(GameCore::LevelAssistant::kTestLevelKey), 1) << "after level 10 comes 1";
    EXPECT_EQ(popup->godIndex, 3) << "its own index moved on once";
    EXPECT_EQ(GizaProgressMeta::godIndex, 3) << "the shared index is never moved twice";
    // Gives the closing popup time to finish before asking whether it is still shown.
    Seconds(1);
    EXPECT_FALSE(global->isAlreadyShown<PopupGoNextLevel>());

    // Shown again for the next god, it takes a confirm again.
    popup = OpenFor(3, 4);
    EXPECT_EQ(popup->god->gameObject().name(), "God4");
    popup->onClickConfirm();
    // Reading 5 instead of the earlier 1 proves this confirm was taken; a confirmed state left
    // over from the first showing would have kept 1.
    EXPECT_EQ(engine.prefs().GetInt(GameCore::LevelAssistant::kTestLevelKey), 5);
}

TEST_F(NextLevelPopup, TheBackKeyDoesNotDismissIt) {
    PopupGoNextLevel* popup = OpenFor(0, 1);
    ASSERT_NE(popup, nullptr);
    // The key is queued as an input event, so it takes the engine's own route while the next
    // second runs.
    engine.Service<engine::Input>().Queue({engine::InputEventKind::BackPressed, {0, 0}});
    Seconds(1);
    EXPECT_TRUE(global->isAlreadyShown<PopupGoNextLevel>());
    EXPECT_FALSE(popup->confirmed());
    EXPECT_EQ(engine.prefs().GetInt(GameCore::LevelAssistant::kTestLevelKey), 0);
}

// The day rule of the prompt, on the day of the month alone.
TEST(RatingDays, OnlyTheDayOfTheMonthIsCompared) {
    // One directory serves both openings of the stores, so the second reads what the first wrote.
    testing_support::TempDir dir{"rating-days"};
    auto stores = engine::OpenPrefStores(dir.Path());
    int today = 5;
    // The lambda reads the variable by reference, so each later assignment to it moves the
    // calendar.
    RatingHelper::dayOfMonth = [&today] { return today; };
    RatingHelper::init(*stores.plain);
    EXPECT_TRUE(RatingHelper::canRequestRating()) << "never asked";
    RatingHelper::setDayRequestRating(*stores.plain); // shown on the 5th
    EXPECT_FALSE(RatingHelper::canRequestRating());
    today = 6;
    EXPECT_TRUE(RatingHelper::canRequestRating());
    today = 5; // the 5th of a later month
    EXPECT_FALSE(RatingHelper::canRequestRating());
    today = 17;
    RatingHelper::setDayRequestRating(*stores.plain);
    today = 5;
    // The last stored day is now 17, so the 5th differs from it and is allowed again.
    EXPECT_TRUE(RatingHelper::canRequestRating()) << "shown on another day since";
    EXPECT_EQ(stores.plain->GetInt(RatingHelper::KEY_DATE_REQUEST_RATING), 17);

    RatingHelper::setRated(*stores.plain);
    // The days, 5 against 17, would still allow a request, so this refusal comes from the rated
    // flag alone.
    EXPECT_FALSE(RatingHelper::canRequestRating());
    // Lets go of the first stores before the same directory is opened again.
    stores = {};
    // Saved at once, and read back by the next start.
    auto again = engine::OpenPrefStores(dir.Path());
    // Puts the statics back to their starting values, so what follows can only come from init
    // reading the stores.
    RatingHelper::alreadyRated = false;
    RatingHelper::lastDayRequestRating = 0;
    RatingHelper::init(*again.plain);
    EXPECT_TRUE(RatingHelper::alreadyRated);
    EXPECT_FALSE(RatingHelper::canRequestRating());
    // The hook refers to a local variable of this test and must not outlive it.
    RatingHelper::dayOfMonth = nullptr;
    RatingHelper::alreadyRated = false;
    RatingHelper::lastDayRequestRating = 0;
}

// Replaces the link opener and the store review with recorders before the popup opens, so a test
// can tell which way a click went without leaving the process.
class RatingPopup : public GodBarTest {
protected:
    PopupRating* popup = nullptr;
    std::vector<std::string> opened;
    int reviews = 0;

    void SetUp() override {
        GodBarTest::SetUp();
        Links::install([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Returning true reports that the prompt was shown; false would send the request on to the
        // store page.
        StoreReview::install([this] {
            ++reviews;
            return true;
        });
        popup = CanvasGlobal::showPopupRating();
        ASSERT_NE(popup, nullptr);
        Seconds(0.5);
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they go before it is torn down.
        Links::install(nullptr);
        StoreReview::install(nullptr);
        GodBarTest::TearDown();
    }
    int StarsOn() const {
        int n = 0;
        for (const auto& star : popup->stars)
            n += star->positive->activeSelf() ? 1 : 0;
        return n;
    }
    bool Shown(const engine::Ref<engine::ui::Text>& text) const { return text->gameObject().activeSelf(); }
    // One button serves both ways on: its positive look offers the rating, the other look the
    // feedback.
    bool RateLook() const { return popup->nodeButtonRate_Feedback->positive->activeSelf(); }
};

TEST_F(RatingPopup, OpensWithNoStarAndMarksTheDay) {
    EXPECT_EQ(StarsOn(), 0);
    EXPECT_TRUE(RateLook());
    EXPECT_TRUE(Shown(popup->textTapStar));
    EXPECT_FALSE(Shown(popup->textDoRate));
    EXPECT_FALSE(Shown(popup->textDoFeedback));
    EXPECT_EQ(popup->ratedStars, 0);
    // Showing the prompt is enough to store the day, as no star has been pressed yet.
    EXPECT_EQ(engine.prefs().GetInt(RatingHelper::KEY_DATE_REQUEST_RATING), 5);
}

// The pressed value is an index from 0 and the lit value a count, so index 2 lights 3 stars and
// still asks for feedback, while index 3 lights 4 and offers the rating. Indexes outside 0 to 4
// are clamped: -3 acts as 0 and 9 as 4.
struct StarCase {
    const char* name;
    int pressed;
    int on;
    bool rateLook;
};

const StarCase kStarCases[] = {
    {"OneStarAsksForFeedback", 0, 1, false},   {"ThreeStarsAskForFeedback", 2, 3, false},
    {"FourStarsAskForARating", 3, 4, true},    {"FiveStars", 4, 5, true},
    {"BelowTheFirstIsTheFirst", -3, 1, false}, {"BeyondTheLastIsTheLast", 9, 5, true},
};

class RatingStars : public RatingPopup, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatingStars, LightUpToThePressedOneAndChooseTheWayOn) {
    const StarCase& c = GetParam();
    popup->onClickStar(c.pressed);
    EXPECT_EQ(StarsOn(), c.on);
    EXPECT_EQ(popup->ratedStars, c.on);
    EXPECT_FALSE(Shown(popup->textTapStar));
    EXPECT_EQ(Shown(popup->textDoRate), c.rateLook);
    EXPECT_EQ(Shown(popup->textDoFeedback), !c.rateLook);
    EXPECT_EQ(RateLook(), c.rateLook);
}

INSTANTIATE_TEST_SUITE_P(Stars, RatingStars, ::testing::ValuesIn(kStarCases), testing_support::ByName{});

TEST_F(RatingPopup, RateWithNoStarAsksForOneFirst) {
    popup->onClickRate();
    Frames(2);
    EXPECT_EQ(global->toast->textMessage->text(), PopupRating::kTapStarFirst);
    EXPECT_EQ(reviews, 0);
    EXPECT_FALSE(RatingHelper::alreadyRated);
    EXPECT_FALSE(popup->closing());
}

TEST_F(RatingPopup, RateAsksForTheStoreReviewAndNeverAsksAgain) {
    popup->onClickStar(4);
    popup->onClickRate();
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(RatingHelper::alreadyRated);
    // The flag is kept in the preferences as well as in the static, so it holds after a restart.
    EXPECT_EQ(engine.prefs().GetInt(RatingHelper::KEY_ALREADY_RATED), 1);
    EXPECT_TRUE(popup->closing());
    EXPECT_FALSE(RatingHelper::canRequestRating());
}

TEST_F(RatingPopup, FeedbackOpensAMailToSupport) {
    // Index 1 lights two stars, which is on the feedback side of the rule.
    popup->onClickStar(1);
    popup->onClickFeedback();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:support@lotusgem.example?subject=Feedback%20for%20Lotus%20Gem");
    EXPECT_EQ(reviews, 0);
    // Sending feedback also counts as rated, so the prompt does not come back.
    EXPECT_TRUE(RatingHelper::alreadyRated);
    EXPECT_TRUE(popup->closing());
}

TEST(StoreReviewLink, WithoutAPromptTheStorePageOpens) {
    std::vector<std::string> opened;
    Links::install([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    StoreReview::install([] { return false; });
    StoreReview::requestReview("https://lotusgem.example/store");
    StoreReview::install(nullptr);
    // With no hook and an empty address nothing opens, which is why the list below still holds one
    // entry.
    StoreReview::requestReview("");
    Links::install(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://lotusgem.example/store"});
}

} // namespace
