/*
 * Steps the engine frame by frame and checks which screenshot files appear, what they show and
 * what is logged when one cannot be made. Scheduled pictures are written during the step that
 * reaches their frame, counting the first step as 1, while SaveScreenshot writes at once. Loading
 * the files back and comparing exact pixels works because PNG is lossless.
 */
#include "RenderFixture.h"

#include "engine/render/Screenshots.h"
#include "support/LogCapture.h"

using namespace engine;
using render_testing::RenderTest;

TEST_F(RenderTest, ScheduledScreenshotIsWrittenAtItsFrameAndLoadsBack) {
    MakeSprite("red", {1, 2, 0}, {1, 0, 0, 1});
    auto early = root / "shots" / "early.png";
    auto later = root / "shots" / "later.png";
    ScheduleScreenshots(*engine, {{early, 1}, {later, 3}});
    engine->StepFixed();
    EXPECT_TRUE(std::filesystem::exists(early));
    EXPECT_FALSE(std::filesystem::exists(later));
    // This is frame 2, and the picture due at 3 must not come early.
    engine->StepFixed();
    EXPECT_FALSE(std::filesystem::exists(later));
    engine->StepFixed();
    ASSERT_TRUE(std::filesystem::exists(later));
    EXPECT_EQ(graphics().pendingScreenshots(), 0u);

    auto image = LoadImage(later);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    EXPECT_EQ(At(*image, {1, 2}), (Image::Pixel{255, 0, 0, 255}));
    // The mirrored point must be empty, which would catch a picture saved upside down or flipped
    // sideways.
    EXPECT_EQ(At(*image, {-1, -2}), kBackground);
}

TEST_F(RenderTest, DrawingOnlyForScreenshotsDrawsTheirFramesAndNoOther) {
    graphics().drawEveryFrame = false;
    SpriteRenderer& sprite = MakeSprite("red", {1, 2, 0}, {1, 0, 0, 1});
    const auto shot = root / "shots" / "third.png";
    ScheduleScreenshots(*engine, {{shot, 3}});
    engine->StepFixed();
    engine->StepFixed();
    // Two steps have run without a draw, since no picture was due.
    EXPECT_EQ(graphics().framesDrawn(), 0);
    sprite.transform().SetPosition({-1, -2, 0}); // where it stands when the picture is due
    engine->StepFixed();
    EXPECT_EQ(graphics().framesDrawn(), 1);
    auto image = LoadImage(shot);
    ASSERT_TRUE(image.has_value());
    // The sprite shows at its new place and not at the old one, so the picture was drawn in the
    // third step rather than taken from earlier.
    EXPECT_EQ(At(*image, {-1, -2}), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(*image, {1, 2}), kBackground);
    for (int i = 0; i < 5; ++i)
        engine->StepFixed();
    // With nothing left to capture, five more steps add no drawn frame.
    EXPECT_EQ(graphics().framesDrawn(), 1);
}

TEST_F(RenderTest, ScreenshotCanBeTakenNowFromATest) {
    MakeSprite("red", {0, 0, 0}, {1, 0, 0, 1});
    // Draws the frame that SaveScreenshot then writes.
    engine->StepFixed();
    auto file = root / "now.png";
    ASSERT_TRUE(graphics().SaveScreenshot(file));
    auto image = LoadImage(file);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(At(*image, {0, 0}), (Image::Pixel{255, 0, 0, 255}));
}

TEST_F(RenderTest, ScreenshotsThatCannotBeTakenAreReported) {
    testing_support::LogCapture log;
    engine->StepFixed();
    // A folder where the file should be: the write fails, and says so.
    std::filesystem::create_directories(root / "taken.png");
    EXPECT_FALSE(graphics().SaveScreenshot(root / "taken.png"));
    EXPECT_TRUE(log.Contains("cannot write", LogLevel::Error));

    // Frame 1000 is far beyond the single step taken here, so the request is still waiting when
    // the engine goes down.
    graphics().ScheduleScreenshot(root / "never.png", 1000);
    // Same order as in the fixture's destructor, which later finds both pointers null and has
    // nothing left to reset.
    backend.reset();
    engine.reset(); // the run ends before frame 1000
    EXPECT_TRUE(log.Contains("never.png was not taken", LogLevel::Warning));
}

// Uses no fixture, so the engine has no backend to draw with and the due screenshot finds no
// frame.
TEST(ScreenshotWithoutBackend, FailsCleanly) {
    testing_support::LogCapture log;
    Engine e(EngineConfig{1, TESSAL_RESOURCE_DIR, {}});
    e.Service<Graphics>().ScheduleScreenshot("/nonexistent/never.png", 1);
    e.StepFixed();
    // The failed request is dropped, not kept for another try at the next frame.
    EXPECT_EQ(e.Service<Graphics>().pendingScreenshots(), 0u);
    EXPECT_TRUE(log.Contains("no frame to save", LogLevel::Error));
}
