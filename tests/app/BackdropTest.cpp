#include "GameAppTestKit.h"
#include "app/GameApp.h"
#include "app/level/BackgroundMeta.h"
#include "core/base/FieldTuning.h"
#include "core/field/FieldAssistant.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "support/WindowShapes.h"

#include "support/ParamName.h"
#include "support/TempDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

using testing_support::Shape;

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

// The pale moon's pixels in the upper part of the picture (the board and its gold frame are lower),
// from row `from` down: the level screen's top bar hides what lies above it.
Box Moon(const engine::Image& f, int from) {
    Box b;
    for (int y = from; y < f.height * 3 / 10; ++y)
        for (int x = 0; x < f.width; ++x) {
            auto p = f.At(x, y);
            if (p.r > 190 && p.g > 170 && p.b > 120 && p.b < 200) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

bool Black(engine::Image::Pixel p) {
    return p.r + p.g + p.b < 24;
}

class Backdrop : public ::testing::TestWithParam<Shape> {
protected:
    testing_support::TempDir dir{"backdrop"};
    std::filesystem::path pictures = std::filesystem::path(TESSAL_BINARY_DIR) / "screenshots" / "backdrop";
    std::unique_ptr<GameApp> app;

    void SetUp() override {
        std::filesystem::create_directories(pictures);
        CommandLine line = game_app_testing::HeadlessLine(dir.Path(), 3);
        line.noDraw = true;
        line.size = std::pair(GetParam().width, GetParam().height);
        app = std::make_unique<GameApp>(line);
    }
    void TearDown() override { app.reset(); }
    // Runs to frame `frame`, draws it and keeps it as a PNG for review.
    engine::Image FrameAt(int frame, const char* screen) {
        auto& graphics = app->engine().Service<engine::Graphics>();
        while (app->engine().time().frameCount < frame - 1)
            app->engine().StepFixed();
        graphics.drawEveryFrame = true;
        app->engine().StepFixed();
        graphics.drawEveryFrame = false;
        graphics.SaveScreenshot(pictures / (std::string(GetParam().name) + "-" + screen + ".png"));
        auto image = graphics.Capture();
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::Image{};
    }
    // The roofline above the board stands where the board's scale puts it: lower on the narrow
    // window, whose board is drawn smaller.
    void ExpectTopBackdropOverTheField() {
        auto metas = app->engine().world().FindObjectsOfType<BackgroundMeta>();
        ASSERT_EQ(metas.size(), 1u);
        ASSERT_TRUE(metas.front()->topBg);
        const auto* field = Tessal::GameCore::FieldAssistant::main();
        ASSERT_NE(field, nullptr);
        const float scale = field->getFieldScale();
        EXPECT_FLOAT_EQ(scale, GetParam().width * 16 < GetParam().height * 9 ? 0.9f : 1.0f);
        EXPECT_NEAR(metas.front()->topBg->transform().position().y,
                    BackgroundMeta::topY(scale, Tessal::GameCore::FieldTuning::Current().slot_offset), 1e-4);
    }
};

} // namespace

// The backdrop fills the whole window, whatever its shape, at its own aspect (the moon stays
// round), and it is the same picture on the loading screen and on the game screen.
TEST_P(Backdrop, FillsTheWindowAtItsOwnAspectOnBothScreens) {
    const engine::Image loading = FrameAt(60, "loading");
    const engine::Image game = FrameAt(420, "game");
    ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    ExpectTopBackdropOverTheField();
    for (const engine::Image* f : {&loading, &game}) {
        ASSERT_EQ(f->width, GetParam().width);
        ASSERT_EQ(f->height, GetParam().height);
        // Corners and the middle of each edge: where a letterbox bar would be black.
        const int w = f->width - 1, h = f->height - 1;
        for (auto [x, y] :
             {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}, {0, h / 2}, {w, h / 2}, {w / 2, 0}, {w / 2, h}})
            EXPECT_FALSE(Black(f->At(x, y)))
                << (f == &loading ? "loading" : "game") << " at " << x << "," << y;
    }
    // The level screen's bars hide the moon on the game screen: the backdrop is compared with
    // them put away for a frame.
    engine::GameObject* levelScreen = app->engine().world().Find("LevelScreenCanvas");
    ASSERT_NE(levelScreen, nullptr);
    levelScreen->SetActive(false);
    const engine::Image bare = FrameAt(422, "game-bare");
    levelScreen->SetActive(true);
    const Box before = Moon(loading, 0), after = Moon(bare, 0);
    if (!GetParam().moon) return;
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(double(before.w()) / before.h(), 1.0, 0.06) << "the moon is round";
    EXPECT_NEAR(after.x0, before.x0, 1) << "the moon does not jump at the switch";
    EXPECT_NEAR(after.y0, before.y0, 1);
    EXPECT_NEAR(after.w(), before.w(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, Backdrop, ::testing::ValuesIn(testing_support::kWindowShapes),
                         testing_support::ByName{});
