/*
 * Runs the advert view in a headless engine and checks it through its state, its texts and the
 * pixels of captured pictures. Run ticks the SDK and then steps the engine, so the view sees each
 * change in the same frame, and Tap sends a press and release through the backend. Pixel checks
 * count colours against a baseline or a share of the width, which lets them hold over a backdrop
 * that has colours of its own.
 */
#include "platform/HouseAdView.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Graphics.h"
#include "platform/HouseAdSdk.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The house ads drawn headless over the game's backdrop; the pictures are kept in
// build/screenshots/house-ads for review.
class HouseAdScreen : public ::testing::Test {
protected:
    // The order of these members matters: the backend, graphics and view are built from the
    // engine, and the SDK from the settings, so each must be declared after what it uses.
    engine::Engine engine{engine::EngineConfig{3, TESSAL_RESOURCE_DIR, {}}};
    engine::HeadlessBackend backend{engine};
    engine::Graphics& graphics = engine.Service<engine::Graphics>();
    HouseAdSettings settings;
    std::shared_ptr<HouseAdSdk> sdk = std::make_shared<HouseAdSdk>(settings, StaticInfo{});
    HouseAdView& view = HouseAdView::Create(engine.world(), sdk);

    void SetUp() override { graphics.backdrop = "background"; }

    // Frames of the game loop, the SDK ticking first as the game's Input phase does.
    void Run(double seconds) {
        // The small allowance keeps rounding from adding a frame: Run(2 * kFixedStep) has to step
        // exactly twice even if the sum of the steps lands just under the limit.
        for (double t = 0; t < seconds - 1e-9; t += engine::Time::kFixedStep) {
            sdk->Tick(engine::Time::kFixedStep);
            engine.StepFixed();
        }
    }
    // Saves the picture under the given name and returns the same frame for pixel checks. If the
    // capture fails, the result is an empty image.
    engine::Image Picture(const char* name) {
        const auto folder = std::filesystem::path(TESSAL_BINARY_DIR) / "screenshots" / "house-ads";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(graphics.SaveScreenshot(folder / (std::string(name) + ".png")));
        auto image = graphics.Capture();
        return image ? *image : engine::Image{};
    }
    // Pixels of the logo's pink petals.
    static int Pink(const engine::Image& f) {
        int n = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                auto p = f.At(x, y);
                // The bounds accept strong red and blue with less green. White fails on green, but
                // the backdrop may hold matching pixels, so a test compares with a count taken
                // before the advert.
                n += (p.r > 200 && p.b > 150 && p.g < 200) ? 1 : 0;
            }
        return n;
    }
    // The close button's spot on a 540 x 960 picture (its centre, in design units 970, 110).
    static engine::Image::Pixel CloseSpot(const engine::Image& f) { return f.At(485 + 12, 55); }
    // The press and the release get frames of their own, so the interface sees the button down
    // before it sees it up.
    void Tap(engine::Vec2 design) {
        backend.PressAt(design);
        Run(engine::Time::kFixedStep);
        backend.Release();
        Run(2 * engine::Time::kFixedStep);
    }
};

bool Whitish(engine::Image::Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

} // namespace

TEST_F(HouseAdScreen, AnInterstitialCountsDownThenItsCloseButtonClosesIt) {
    Run(0.2);
    const int pinkBefore = Pink(Picture("nothing-shown"));
    EXPECT_FALSE(view.advertShown());

    Run(settings.interstitialLoadTime);
    ASSERT_TRUE(sdk->HasInterstitial());
    sdk->ShowInterstitial("test");
    Run(0.5);
    EXPECT_TRUE(view.advertShown());
    EXPECT_EQ(view.countdownText(), "Close in 3");
    EXPECT_FALSE(view.closeShown());
    const engine::Image counting = Picture("interstitial-countdown");
    EXPECT_GT(Pink(counting), pinkBefore + 2000) << "the advert's logo is drawn";
    EXPECT_FALSE(Whitish(CloseSpot(counting)));
    // Pressing where the button will be does nothing before the countdown ends.
    Tap({970, 110});
    EXPECT_TRUE(sdk->showing());

    // Half a second and the tap have already passed, so a full interstitialSeconds from here is
    // sure to outlast the countdown.
    Run(settings.interstitialSeconds);
    EXPECT_TRUE(view.closeShown());
    EXPECT_EQ(view.countdownText(), "");
    EXPECT_TRUE(Whitish(CloseSpot(Picture("interstitial-closable"))));
    Tap({970, 110});
    EXPECT_FALSE(sdk->showing());
    EXPECT_FALSE(view.advertShown());
    EXPECT_LE(Pink(Picture("interstitial-closed")), pinkBefore);
}

TEST_F(HouseAdScreen, ARewardedVideoCountsDownToItsRewardAndCanBeLeftEarly) {
    Run(settings.rewardLoadTime + 0.1);
    sdk->ShowReward("test");
    Run(0.1);
    EXPECT_EQ(view.countdownText(), "Reward in 5");
    EXPECT_TRUE(view.closeShown()) << "a rewarded video may be left, without its reward";
    Picture("reward-countdown");
    Run(settings.rewardSeconds);
    // The video has run out but the advert stays up with its message until the player closes it,
    // which the tap below does.
    EXPECT_EQ(view.countdownText(), "Reward earned");
    Picture("reward-earned");
    Tap({970, 110});
    EXPECT_FALSE(sdk->showing());
}

TEST_F(HouseAdScreen, TheBannerLiesAlongTheBottomWhileItIsUp) {
    // Counts dark bluish pixels in the third row from the bottom. On a picture 540 wide, more than
    // 486 must match while the banner is up and fewer than 54 once it is hidden.
    auto bottomRowPanel = [](const engine::Image& f) {
        int n = 0;
        for (int x = 0; x < f.width; ++x) {
            auto p = f.At(x, f.height - 3);
            n += (p.r < 40 && p.g < 40 && p.b > 25 && p.b < 70) ? 1 : 0;
        }
        return n;
    };
    sdk->ShowOrReShowBanner(BannerPosition::Bottom);
    Run(0.1);
    EXPECT_TRUE(view.bannerShown());
    EXPECT_FALSE(view.advertShown());
    const engine::Image up = Picture("banner");
    EXPECT_GT(bottomRowPanel(up), up.width * 9 / 10);
    EXPECT_GT(Pink(up), 100) << "its small logo";
    sdk->HideBanner();
    Run(0.1);
    EXPECT_FALSE(view.bannerShown());
    EXPECT_LT(bottomRowPanel(Picture("banner-hidden")), up.width / 10);
}
