/*
 * Puts a page switcher into a running engine world and checks what each page change does to the
 * panels, the music, the time scale and the history. The fixture writes the page file before the
 * engine starts, and each test then builds the panels and the switcher, which needs both in place
 * when it wakes. Most checks compare the visible panels with the names announced through
 * onShowPage and with the switcher's own history. Tests with a fade step frames by hand to look in
 * the middle of it, while malformed documents go straight to ReadPages without an engine.
 */
#include "../presentation/PresentationFixture.h"

#include "core/presentation/AudioAssistant.h"
#include "core/session/SessionSeams.h"
#include "core/ui/UIAssistant.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <map>
#include <string>
#include <vector>

namespace presentation_test {
namespace {

using testing_support::LogCapture;

// Two pages share the name Menu on purpose: the second differs in music, panel and time scale, so
// taking the wrong one shows in the checks. Both count as pages, which makes four. No page names
// Banner, so only its stay flag can keep it visible.
constexpr const char* kPages = R"(<Pages>
  <Page name="Field" tags="SOUNDTRACK HUD"><Show panel="Hud"/><Keep panel="Dialogs"/></Page>
  <Page name="Menu" music="music_calm" timeScale="0"><Show panel="Menu"/></Page>
  <Page name="Menu" music="music_bright"><Show panel="Shop"/></Page>
  <Page name="Shop"><Show panel="Shop"/><Show panel="Hud"/></Page>
</Pages>)";

class PageSwitcherTest : public PresentationTest {
protected:
    UIAssistant* ui = nullptr;
    std::map<std::string, UIPanel*> panel;
    std::vector<std::string> shown;

    void SetUp() override {
        PresentationTest::SetUp();
        std::filesystem::create_directories(root / "UI");
        // The temporary stream closes at the end of this statement, so the whole document is on
        // disk before anything reads it.
        std::ofstream(root / "UI" / "Pages.xml") << kPages;
        StartEngine();
    }
    // Panels first, as a scene builds them; then the switcher, which collects them on waking.
    void MakeScene(double fadeSeconds = 0) {
        // With the default fade of 0 a page change is complete when ShowPage returns, so those
        // tests check panels without stepping frames.
        for (const char* name : {"Hud", "Menu", "Shop", "Dialogs", "Banner"}) {
            engine::GameObject& object = engine->world().CreateObject(name);
            object.AddComponent<engine::ui::CanvasGroup>();
            UIPanel& p = object.AddComponent<UIPanel>();
            p.fadeSeconds = fadeSeconds;
            panel[name] = &p;
        }
        panel["Banner"]->stay = true;
        ui = &engine->world().CreateObject("UI").AddComponent<UIAssistant>();
        UIAssistant::onShowPage.AddListener([this](const UIPage& page) { shown.push_back(page.name); });
    }
    // The map iterates in key order, so the names come out alphabetically whatever order the
    // panels changed in. Each name is followed by a space, hence the space at the end of the
    // expected strings.
    std::string Visible() {
        std::string out;
        for (const auto& [name, p] : panel)
            if (p->isVisible()) out += name + " ";
        return out;
    }
};

TEST_F(PageSwitcherTest, APageShowsItsPanelsHidesTheRestAndLeavesKeptAndStayingOnes) {
    MakeScene();
    ASSERT_EQ(ui->pages.size(), 4u);
    ASSERT_EQ(ui->panels.size(), 5u);
    // Menu starts hidden and the others visible, so Field meets both states. Dialogs is still
    // visible afterwards only because Keep leaves a panel as it was.
    panel["Menu"]->SetVisible(false);

    ui->ShowPage("Field");
    EXPECT_EQ(Visible(), "Banner Dialogs Hud ");
    EXPECT_EQ(shown, std::vector<std::string>{"Field"});

    ui->ShowPage("Shop");
    EXPECT_EQ(Visible(), "Banner Hud Shop ") << "a kept panel is kept only by the page that names it";
    EXPECT_FALSE(panel["Dialogs"]->gameObject().activeSelf());

    // The first page of a name is the one shown.
    ui->ShowPage("Menu");
    EXPECT_EQ(Visible(), "Banner Menu ");
    EXPECT_EQ(shown, (std::vector<std::string>{"Field", "Shop", "Menu"}));
    EXPECT_EQ(ui->history, (std::deque<std::string>{"Field", "Shop", "Menu"}));
}

// Both calls must leave all three records alone: one announcement, one history entry and the
// panels of Shop. Only the unknown name is worth a warning.
TEST_F(PageSwitcherTest, TheLastPageAgainAndAnUnknownPageChangeNothing) {
    MakeScene();
    ui->ShowPage("Shop");
    ui->ShowPage("Shop");
    LogCapture log;
    ui->ShowPage("Settings");
    EXPECT_TRUE(log.Contains("no page is named \"Settings\"", engine::LogLevel::Warning));
    EXPECT_EQ(shown, std::vector<std::string>{"Shop"});
    EXPECT_EQ(ui->history.size(), 1u);
    EXPECT_EQ(Visible(), "Banner Hud Shop ");
}

TEST_F(PageSwitcherTest, ThePreviousPageComesBackAndTheHistoryKeepsTheLastHundred) {
    MakeScene();
    ui->ShowPreviousPage();
    EXPECT_TRUE(shown.empty()) << "nothing to go back to";
    // Sixty rounds ask for 120 pages. With a limit of a hundred the oldest twenty drop out, which
    // is ten whole Field and Shop pairs, so the front is again a Field.
    for (int i = 0; i < 60; ++i) {
        ui->ShowPage("Field");
        ui->ShowPage("Shop");
    }
    EXPECT_EQ(ui->history.size(), UIAssistant::kHistoryLimit);
    EXPECT_EQ(ui->history.front(), "Field");
    EXPECT_EQ(ui->history.back(), "Shop");
    ui->ShowPreviousPage();
    EXPECT_EQ(ui->history.back(), "Field");
    EXPECT_EQ(Visible(), "Banner Hud ") << "Dialogs, hidden by Shop, is left hidden";
}

TEST_F(PageSwitcherTest, APageStartsItsMusicAndSetsItsTimeScale) {
    engine::GameObject& audioObject = engine->world().CreateObject("Audio");
    AudioAssistant& audio = audioObject.AddComponent<AudioAssistant>();
    MakeScene();
    audio.PlayMusic("music_level");
    ui->ShowPage("Field"); // "-": the music goes on
    EXPECT_EQ(audio.currentTrack, "music_level");
    EXPECT_DOUBLE_EQ(engine->time().timeScale, 1);

    // The track name changes at once, but the clip on the music source is checked only after some
    // frames, because the fade has to get there first.
    ui->ShowPage("Menu");
    EXPECT_EQ(audio.currentTrack, "music_calm");
    EXPECT_DOUBLE_EQ(engine->time().timeScale, 0);
    Frames(10); // the fade runs in unscaled time though the game stands still
    ASSERT_TRUE(audio.music->clip());
    EXPECT_EQ(audio.music->clip()->name(), "music_calm");
}

TEST_F(PageSwitcherTest, WhileAPanelFadesPagesWaitAndTheUiCountsAsAnimating) {
    MakeScene(0.3);
    // Switching the objects off directly starts no fade, so the only fades that follow are those
    // of the panels Shop brings in.
    for (auto& [name, p] : panel)
        p->gameObject().SetActive(false);
    engine->time().timeScale = 0; // fades run in unscaled time
    ui->ShowPage("Shop");
    EXPECT_TRUE(panel["Shop"]->isPlaying());
    EXPECT_TRUE(IsUIAnimationRunning());
    // Nine frames of a sixtieth of a second are 0.15 s, half of the 0.3 s fade. One frame moves
    // the alpha by about 0.056, so the tolerance allows for a single frame of difference.
    Frames(9);
    EXPECT_NEAR(panel["Shop"]->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.5f, 0.06f);

    ui->ShowPage("Field");
    EXPECT_EQ(ui->history.back(), "Shop") << "refused while a panel is still fading";
    // Nineteen frames have now passed and the fade needs eighteen. Nothing is animating
    // afterwards, so the refused page was not queued and has to be asked for again.
    Frames(10);
    EXPECT_FALSE(IsUIAnimationRunning());
    ui->ShowPage("Field");
    EXPECT_EQ(ui->history.back(), "Field");
    // Shop fades out and only then switches off.
    EXPECT_TRUE(panel["Shop"]->gameObject().activeSelf());
    // Visibility tells where the panel is heading, not what is on screen: it is false from the
    // start of the fade out, while the object must stay active to be drawn fading.
    EXPECT_FALSE(panel["Shop"]->isVisible());
    Frames(20);
    EXPECT_FALSE(panel["Shop"]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel["Hud"]->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(PageSwitcherTest, AFadeThatDiesWithItsPanelNoLongerCounts) {
    MakeScene(0.3);
    panel["Menu"]->SetVisible(false);
    EXPECT_TRUE(IsUIAnimationRunning());
    engine->world().Destroy(panel["Menu"]->gameObject());
    // The map holds plain pointers, so the entry has to go with the panel; Visible() would
    // otherwise follow a dangling one.
    panel.erase("Menu");
    // Two frames are far fewer than the 0.3 s fade needs, so the animation can only have ended
    // because its panel died.
    Frames(2);
    EXPECT_FALSE(IsUIAnimationRunning());
    ui->ShowPage("Shop");
    EXPECT_EQ(ui->history.back(), "Shop") << "a dead panel holds no page back";
}

struct BadPages {
    const char* name;
    const char* xml;
    const char* message;
};

class BrokenPages : public ::testing::TestWithParam<BadPages> {};

// The document is passed in as text and the path serves only to name the file in the message. The
// whole message is compared, so a change of wording or offset fails here.
TEST_P(BrokenPages, AreRefusedNamingTheFileAndTheFault) {
    try {
        ReadPages(GetParam().xml, "UI/Pages.xml");
        ADD_FAILURE() << "read without complaint";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Offsets count from 0 and point just past the opening bracket of an element: <Pages> takes 0 to
// 6, the next bracket is at 7, and the nameless Page is reported at 8.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenPages,
    ::testing::Values(
        BadPages{"NotXml", "<Pages><Page name=\"A\">",
                 "UI/Pages.xml: not a readable XML document (Start-end tags mismatch at "
                 "offset 21)"},
        BadPages{"WrongRoot", "<Screens/>", "UI/Pages.xml: the root element must be <Pages>, not <Screens>"},
        BadPages{"PageWithoutName", "<Pages><Page music=\"x\"/></Pages>",
                 "UI/Pages.xml: <Page> at offset 8 needs a name"},
        BadPages{"TimeScaleNotANumber", "<Pages><Page name=\"A\" timeScale=\"fast\"/></Pages>",
                 "UI/Pages.xml: page \"A\" has the time scale \"fast\", which is not a number of 0 or more"},
        BadPages{"NegativeTimeScale", "<Pages><Page name=\"A\" timeScale=\"-1\"/></Pages>",
                 "UI/Pages.xml: page \"A\" has the time scale \"-1\", which is not a number of 0 or more"},
        BadPages{"ShowWithoutPanel", "<Pages><Page name=\"A\"><Show/></Page></Pages>",
                 "UI/Pages.xml: page \"A\" has <Show>, where <Show panel=...> or <Keep panel=...> belongs"},
        BadPages{"HideIsNoPageStep", "<Pages><Page name=\"A\"><Hide panel=\"B\"/></Page></Pages>",
                 "UI/Pages.xml: page \"A\" has <Hide>, where <Show panel=...> or <Keep panel=...> belongs"}),
    testing_support::ByName{});

TEST_F(PageSwitcherTest, ABrokenPageFileIsLoggedAndTheSwitcherHasNoPages) {
    // This replaces the good document from SetUp and must come before MakeScene, since the
    // switcher reads the file as it wakes. The fault that ReadPages throws has to end up in the
    // log here instead of stopping the scene.
    std::ofstream(root / "UI" / "Pages.xml") << "<Pages><Page/></Pages>";
    LogCapture log;
    MakeScene();
    EXPECT_TRUE(ui->pages.empty());
    EXPECT_TRUE(log.Contains("UI/Pages.xml: <Page> at offset 8 needs a name", engine::LogLevel::Error));
}

} // namespace
} // namespace presentation_test
