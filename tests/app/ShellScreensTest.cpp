// The popup shell in the running game, through the headless back end: the back key closes the top
// popup, the settings' toggles change what the mixer plays at once, and the review pictures of the
// settings over the dimmed board, a toast, both dialogs and the level screen's frame over the widest
// level (build/screenshots/).

#include "GameAppTestKit.h"

#include "app/GameApp.h"
#include "app/GameSetting.h"
#include "app/level/CointMeta.h"
#include "app/level/LevelScreenFrame.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Dialog.h"
#include "app/popups/PopupSetting.h"
#include "app/sound/SoundManager.h"
#include "core/session/SessionInfo.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "meta/CoinHelper.h"
#include "meta/CurrentUser.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace Quorvin;

namespace {

class ShellScreens : public ::testing::Test {
protected:
    testing_support::TempDir data{"shell-screens"};
    std::unique_ptr<GameApp> app;
    engine::HeadlessBackend* headless = nullptr;

    void SetUp() override {
        CommandLine line;
        line.headless = true;
        line.seed = 5;
        line.level = 10; // a 12 x 12 board: its edges show around the popups
        line.dataDir = data.Path().string();
        line.resourceDir = TESSAL_RESOURCE_DIR;
        line.logLevel = engine::LogLevel::Warning;
        app = std::make_unique<GameApp>(line);
        headless = dynamic_cast<engine::HeadlessBackend*>(app->backend());
        ASSERT_NE(headless, nullptr);
        Frames(420); // past the loading screen, the level waits for its first move
        ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    }
    void TearDown() override {
        GameSetting::setSoundFxVolume(app->engine().prefs(), 1);
        GameSetting::setMusicVolume(app->engine().prefs(), 1);
        app.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->engine().StepFixed();
    }
    engine::AudioMixer& Mixer() { return app->engine().Service<engine::AudioMixer>(); }
    // The volume the mixer gives the voices of that clip (-1 when none plays).
    float VoiceVolume(std::string_view clip) {
        float volume = -1;
        for (const engine::PlayingSound& s : Mixer().Playing())
            if (s.clip == clip) volume = s.volume;
        return volume;
    }
    int Voices(std::string_view clip) {
        int n = 0;
        for (const engine::PlayingSound& s : Mixer().Playing())
            n += s.clip == clip ? 1 : 0;
        return n;
    }
    // A finger's tap on the middle of a named element, through the back end.
    void TapOn(engine::GameObject& root, std::string_view name) {
        game_app_testing::TapNamed(app->engine(), *headless, root, name);
    }
    engine::Image Shot(const char* file) { return game_app_testing::ReviewShot(app->engine(), file); }
    // The mean brightness of a row band of the frame, left and right of the middle third.
    static double SideBrightness(const engine::Image& f, int y0, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < f.width; ++x) {
                if (x > f.width / 12 && x < f.width * 11 / 12) continue;
                auto p = f.At(x, y);
                sum += (p.r + p.g + p.b) / 3.0;
                ++n;
            }
        return n ? sum / n : 0;
    }
};

TEST_F(ShellScreens, EscapeThroughTheBackEndClosesTheTopPopup) {
    auto listener = CanvasGlobal::showDialogOneButton("Level 1", "Ready?", "Go");
    ASSERT_NE(listener, nullptr);
    PopupSetting* settings = CanvasGlobal::showPopupSetting();
    ASSERT_NE(settings, nullptr);
    Frames(30);
    headless->PressBack();
    Frames(40);
    EXPECT_FALSE(settings->gameObject().activeSelf()) << "the top popup closed";
    EXPECT_TRUE(CanvasGlobal::instance()->isAlreadyShown<Dialog>("DialogOneButton")) << "the one below stays";
    headless->PressBack();
    Frames(40);
    EXPECT_FALSE(CanvasGlobal::instance()->isAlreadyShown<Dialog>("DialogOneButton"));
}

TEST_F(ShellScreens, TheSettingsTogglesChangeTheMixersMusicAndEffectVolumesAtOnce) {
    ASSERT_EQ(Voices("music_level"), 1) << "one music plays: the sound manager's";
    ASSERT_GT(VoiceVolume("music_level"), 0);
    PopupSetting* settings = CanvasGlobal::showPopupSetting();
    Frames(30);
    TapOn(settings->gameObject(), "NodeMusic");
    EXPECT_EQ(VoiceVolume("music_level"), 0);
    EXPECT_GT(VoiceVolume("click"), 0) << "the press clicked at the effect volume";
    TapOn(settings->gameObject(), "NodeSound");
    EXPECT_EQ(VoiceVolume("click"), 0) << "the effects playing went silent with the toggle";
    TapOn(settings->gameObject(), "NodeMusic");
    EXPECT_EQ(VoiceVolume("music_level"), 1);
    TapOn(settings->gameObject(), "NodeSound");
    EXPECT_EQ(GameSetting::soundFx(), 1);
    EXPECT_EQ(VoiceVolume("click"), 1);
}

TEST_F(ShellScreens, ReviewPicturesOfTheSettingsAToastAndBothDialogs) {
    const engine::Image before = Shot("board.png");
    PopupSetting* settings = CanvasGlobal::showPopupSetting();
    ASSERT_NE(settings, nullptr);
    Frames(40);
    const engine::Image shown = Shot("popup-settings.png");
    // The board at the sides, around the card, is dimmed.
    EXPECT_LT(SideBrightness(shown, 100, 860), SideBrightness(before, 100, 860) * 0.6);
    // The card's pale body fills the middle.
    auto body = shown.At(shown.width * 15 / 100, shown.height * 45 / 100);
    EXPECT_GT(body.r + body.g + body.b, 600);
    settings->Close();
    Frames(40);

    CanvasGlobal::showToast("Your progress is saved", 2.0f);
    Frames(40);
    const engine::Image toast = Shot("toast.png");
    auto pill = toast.At(toast.width * 13 / 100, toast.height - toast.height * 195 / 960);
    EXPECT_LT(pill.r + pill.g + pill.b, 200) << "the toast's dark pill near the bottom";
    Frames(200);

    ASSERT_NE(DialogHelper::showDialogNewChapterComingSoon(), nullptr);
    Frames(40);
    Shot("dialog-one.png");
    CanvasGlobal::instance()->GOCache.at("DialogOneButton")->GetComponent<Dialog>()->Close();
    Frames(40);

    ASSERT_NE(CanvasGlobal::showDialogTwoButton("Leave the level?", "You will lose a life if you leave now.",
                                                "Stay", "Leave"),
              nullptr);
    Frames(40);
    Shot("dialog-two.png");
}

TEST_F(ShellScreens, TheLevelFrameHoldsItsBandsShowsTheLevelAndOpensTheSettings) {
    auto frames = app->engine().world().FindObjectsOfType<LevelScreenFrame>();
    ASSERT_EQ(frames.size(), 1u);
    LevelScreenFrame& frame = *frames.front();
    // UI space has its origin at the screen's centre: the top bar is the top 240 of 1920, the
    // panels' shelf the bottom 260.
    const engine::ui::Rect top = engine::ui::RectTransformOf(*frame.topBar).UiBounds();
    const engine::ui::Rect bottom = engine::ui::RectTransformOf(*frame.bottomBar).UiBounds();
    EXPECT_EQ(top, (engine::ui::Rect{-540, 960 - LevelScreenFrame::kTopBarHeight, 1080,
                                     LevelScreenFrame::kTopBarHeight}));
    EXPECT_EQ(bottom, (engine::ui::Rect{-540, -960, 1080, LevelScreenFrame::kPanelsHeight}));
    EXPECT_TRUE(frame.coinCounterPlace->activeInHierarchy());
    EXPECT_TRUE(frame.payPalBalancePlace->activeSelf());
    EXPECT_TRUE(frame.amazonBalancePlace->activeSelf());

    auto textOf = [&](std::string_view name) { return game_app_testing::TextOf(frame.gameObject(), name); };
    EXPECT_EQ(textOf("TextLevel"), "Level 10");
    EXPECT_EQ(textOf("TextScore"), "Score 0");
    const int64_t coinsBefore = CoinHelper::coins;
    EXPECT_EQ(textOf("TextCoins"), CointMeta::coinText());
    Tessal::GameCore::SessionInfo::current->AddScorePoint(120);
    Frames(10);
    EXPECT_EQ(textOf("TextScore"), "Score 120") << "the score follows the session";
    EXPECT_EQ(CoinHelper::coins, coinsBefore + 120) << "every score point is a coin";
    EXPECT_EQ(textOf("TextCoins"), CointMeta::coinText());
    Shot("level-frame.png");

    TapOn(frame.gameObject(), "ButtonSettings");
    Frames(30);
    EXPECT_TRUE(CanvasGlobal::instance()->isAlreadyShown<PopupSetting>());
}

} // namespace
