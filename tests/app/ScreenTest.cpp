#include "GameAppTestKit.h"
#include "app/FeedbackView.h"
#include "app/GameApp.h"
#include "core/rules/Feedback.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Quorvin;

namespace {

// A headless game in a fresh data folder, stepped frame by frame.
class Screens : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("screens-" + std::to_string(::getpid()));
    std::unique_ptr<GameApp> app;
    void SetUp() override {
        std::filesystem::remove_all(dir);
        app = std::make_unique<GameApp>(game_app_testing::HeadlessLine(dir, 3));
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->engine().StepFixed();
    }
    engine::Image Frame() {
        auto image = app->engine().Service<engine::Graphics>().Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::Image{};
    }
    // Pixels of the bar's row (at 78% down the screen) that show the bar's warm fill colour.
    static int FilledBarPixels(const engine::Image& f) {
        int n = 0;
        int y = f.height * 760 / 960;
        for (int x = 0; x < f.width; ++x) {
            auto p = f.At(x, y);
            if (p.r > 200 && p.g > 150 && p.g < 230 && p.b < 140) ++n;
        }
        return n;
    }
};

} // namespace

TEST_F(Screens, LoadingScreenShowsItsLogoAndAGrowingBarThenTheGameSceneTakesOver) {
    Frames(60);
    engine::Image early = Frame();
    ASSERT_GT(early.width, 0);
    // The lotus' centre petal, a third of the way down the middle of the screen.
    auto petal = early.At(early.width / 2, early.height * 300 / 960);
    // Pink, whichever shade of its gradient: much bluer than the warm sky behind it.
    EXPECT_GT(petal.r, 180);
    EXPECT_GT(petal.b, 140);
    Frames(120);
    EXPECT_GT(FilledBarPixels(Frame()), FilledBarPixels(early) + 20);
    Frames(220); // past the 5 s of a first start and the 0.3 s fade
    engine::Image game = Frame();
    EXPECT_GT(game.width, 0);
    // The loading screen is gone. (Its bar's row is no test now: the field's frame crosses it.)
    EXPECT_EQ(app->engine().world().Find("LoadingScene"), nullptr);
    EXPECT_EQ(app->engine().scenes().activeScene(), "Game");
}

// The loading picture stays over the game scene as it appears and fades out over 0.3 s: half way
// through, the logo's petal is half petal, half the sky behind it.
TEST_F(Screens, TheLoadingPictureFadesOutOverTheGameScene) {
    auto petal = [](const engine::Image& f) { return f.At(f.width / 2, f.height * 300 / 960); };
    Frames(60);
    const auto shown = petal(Frame());
    for (int i = 0; i < 600 && app->engine().scenes().activeScene() != "Game"; ++i)
        Frames(1);
    ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    Frames(9);
    const auto half = petal(Frame());
    Frames(20);
    const auto gone = petal(Frame());
    ASSERT_GT(std::abs(shown.r - gone.r) + std::abs(shown.b - gone.b), 120) << "petal and sky differ";
    EXPECT_NEAR(half.r, (shown.r + gone.r) / 2.0, 25);
    EXPECT_NEAR(half.g, (shown.g + gone.g) / 2.0, 25);
    EXPECT_NEAR(half.b, (shown.b + gone.b) / 2.0, 25);
}

// The rules' cues show as a word above the board that pops in and fades; a new cue replaces
// the one on screen. The picture is kept in test-data/feedback for review.
TEST_F(Screens, AFeedbackCuePopsAboveTheBoardAndFadesAway) {
    Frames(420);
    ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    auto views = app->engine().world().FindObjectsOfType<FeedbackView>();
    ASSERT_EQ(views.size(), 1u);
    FeedbackView& view = *views[0];
    // Gold pixels in the band over the board's top rows, under the god bar, where the word stands.
    auto gold = [](const engine::Image& f) {
        int n = 0;
        for (int y = f.height * 280 / 960; y < f.height * 380 / 960; ++y)
            for (int x = 0; x < f.width; ++x) {
                auto p = f.At(x, y);
                n += (p.r > 220 && p.g > 170 && p.b < 120) ? 1 : 0;
            }
        return n;
    };
    const int before = gold(Frame());

    Tessal::GameCore::Feedback::Play("Megamatch");
    Frames(20);
    EXPECT_EQ(view.label->text(), "Megamatch");
    const engine::Image shown = Frame();
    EXPECT_GT(gold(shown), before + 500);
    const auto folder = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "feedback";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(app->engine().Service<engine::Graphics>().SaveScreenshot(folder / "megamatch.png"));

    Tessal::GameCore::Feedback::Play("Mix");
    EXPECT_EQ(view.label->text(), "Mix");
    EXPECT_DOUBLE_EQ(view.age(), 0) << "the new cue gets its whole time";
    // The path rule's run of super-matches reads as words and a count.
    Tessal::GameCore::Feedback::Play("LongLine1");
    EXPECT_EQ(view.label->text(), "Long Line");
    Tessal::GameCore::Feedback::Play("LongLine3");
    EXPECT_EQ(view.label->text(), "Long Line x3");
    Frames(static_cast<int>(FeedbackView::kSeconds * 60) + 2);
    EXPECT_LT(view.age(), 0);
    EXPECT_FALSE(view.label->gameObject().activeInHierarchy());
    EXPECT_LE(gold(Frame()), before + 20);
}

// A rule's score bonus (no game code starts one) adds its points and shows its text with them
// where the cues show; it waits for the text to go. Kept in test-data/feedback for review.
TEST_F(Screens, AScoreBonusShowsItsTextAndPointsWhereTheCuesShow) {
    Frames(420);
    auto views = app->engine().world().FindObjectsOfType<FeedbackView>();
    ASSERT_EQ(views.size(), 1u);
    FeedbackView& view = *views[0];
    const std::shared_ptr<Tessal::GameCore::SessionInfo> session = Tessal::GameCore::SessionInfo::current;
    ASSERT_TRUE(session);
    auto placeOfTheText = [&] {
        return view.label->transform()
            .parent()
            ->gameObject()
            .GetComponent<engine::ui::RectTransform>()
            ->anchoredPosition()
            .y;
    };
    Tessal::GameCore::Feedback::Play("Megamatch");
    const float oneLine = placeOfTheText();
    Frames(static_cast<int>(FeedbackView::kSeconds * 60) + 2);
    const int score = session->GetScore();
    engine::RoutineHandle playing =
        view.StartRoutine(Tessal::GameCore::Feedback::Playing({"great", 50, "", "Great", 1}), "ScoreBonus");
    EXPECT_EQ(view.label->text(), "Great\n<size=60%>+50</size>");
    EXPECT_EQ(session->GetScore(), score + 50);
    EXPECT_LT(placeOfTheText(), oneLine) << "the second line grows down, away from the buttons above";
    Frames(20);
    EXPECT_TRUE(playing.IsRunning());
    const auto folder = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "feedback";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(app->engine().Service<engine::Graphics>().SaveScreenshot(folder / "score-bonus.png"));
    Frames(static_cast<int>(FeedbackView::kSeconds * 60) + 10);
    EXPECT_FALSE(playing.IsRunning());
}

// Escape (the phone's back key) reaches the game's back-key handling; with nothing open it changes
// nothing on screen and does not quit.
TEST_F(Screens, TheBackKeyIsHeardAndWithNothingOpenChangesNothing) {
    Frames(420);
    ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    auto* headless = dynamic_cast<engine::HeadlessBackend*>(app->backend());
    ASSERT_NE(headless, nullptr);
    testing_support::LogCapture log;
    const engine::Image before = Frame();
    headless->PressBack();
    Frames(2);
    EXPECT_TRUE(log.Contains("back key: nothing open to go back from"));
    EXPECT_FALSE(app->engine().quitRequested());
    EXPECT_EQ(app->engine().scenes().activeScene(), "Game");
    // Nothing opened or closed on screen: a popup or a dim would change most of the picture.
    const engine::Image after = Frame();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const auto a = before.At(x, y);
            const auto b = after.At(x, y);
            changed += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    EXPECT_LT(changed, before.width * before.height / 100) << "pixels that changed";
}
