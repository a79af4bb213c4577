// The rest of the shell: the back-key stack, the toast's timing, the dialogs, the one-time
// tutorials and the instance stacks.

#include "PopupTestKit.h"

#include "app/popups/CanvasLocal.h"
#include "app/popups/Dialog.h"
#include "app/popups/LayoutBinding.h"
#include "app/popups/Toast.h"
#include "app/popups/TutorialScreen.h"
#include "engine/prefs/PrefStores.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace popup_testing;
using namespace Quorvin;

namespace {

// Checks the parts of the shell that keep state between calls: a stack of back-key listeners, one
// toast that is reused, cached dialogs, tutorials marked in the prefs and per-type stacks of
// instances. A back press asks the newest living listener and removes it when it agrees;
// onNothingOpen runs only when there is none to ask. The toast and tutorial tests move time by
// frames or seconds and look before and after the limits. Back-key listeners are held by Refs tied
// to a life, so an object may die without taking itself off the stack.
class BackKey : public PopupWorld {};

TEST_F(BackKey, ClosesTheTopPopupAndStopsAtOneThatRefuses) {
    auto* below = Open<RecordingPopup>("Private");
    auto* stubborn = Open<StubbornPopup>("Stubborn");
    ASSERT_EQ(BackPressHandler::top(), stubborn);
    PressBack();
    EXPECT_EQ(stubborn->asked, 1);
    EXPECT_TRUE(stubborn->gameObject().activeSelf());
    EXPECT_TRUE(below->gameObject().activeSelf());
    EXPECT_EQ(BackPressHandler::top(), stubborn) << "a popup that refuses stays on top";

    // A direct close is not a question, so the refusal does not hold it; the popup leaves the
    // stack in the same call.
    stubborn->Close();
    EXPECT_EQ(BackPressHandler::top(), below);
    PressBack();
    EXPECT_FALSE(below->gameObject().activeSelf());
    EXPECT_TRUE(BackPressHandler::listeners.empty());
    testing_support::LogCapture log;
    PressBack(); // an empty stack: nothing happens
    EXPECT_TRUE(log.Contains("back key: nothing open to go back from"));
}

// Asked, it opens another popup on top of itself and agrees to go.
class OpeningListener : public engine::Behaviour, public BackPressListener {
public:
    std::function<void()> open;
    bool onBackPress() override {
        if (open) open();
        return true;
    }
};

TEST_F(BackKey, PopsTheListenerItAskedNotWhateverIsOnTopAfterTheCall) {
    auto& opener = engine->world().CreateObject("Opener").AddComponent<OpeningListener>();
    RecordingPopup* opened = nullptr;
    opener.open = [&] { opened = Open<RecordingPopup>("Scripted"); };
    // The Ref is tied to opener's life, so it turns empty when the object dies, even with the
    // entry still on the stack.
    BackPressHandler::push(engine::Ref<BackPressListener>(opener.LifeOf(), &opener));
    PressBack();
    ASSERT_NE(opened, nullptr);
    // The stack goes from opener to opener, Scripted during the call and then to Scripted alone.
    // Removing the top instead would also leave one entry, but the wrong one, which is why top()
    // is checked too.
    ASSERT_EQ(BackPressHandler::listeners.size(), 1u);
    EXPECT_EQ(BackPressHandler::top(), opened) << "the popup it opened stays on the stack";
    PressBack();
    EXPECT_FALSE(opened->gameObject().activeSelf());
}

TEST_F(BackKey, AListenerThatDiedIsSkipped) {
    auto* popup = Open<RecordingPopup>("Private");
    auto& opener = engine->world().CreateObject("Gone").AddComponent<OpeningListener>();
    BackPressHandler::push(engine::Ref<BackPressListener>(opener.LifeOf(), &opener));
    // The dead entry lies above the popup; the one press below must pass over it and still close
    // the popup.
    engine->world().DestroyImmediate(opener.gameObject());
    PressBack();
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(BackKey, OnlyAPressThatFindsNothingOpenReachesTheScreen) {
    int screenBack = 0;
    engine::GameObject& screen = engine->world().CreateObject("Screen");
    BackPressHandler::onNothingOpen.AddListener(screen.LifeOf(), [&] { ++screenBack; });
    auto* popup = Open<RecordingPopup>("Animated");
    PressBack();
    EXPECT_EQ(screenBack, 0) << "the press that closes the popup is the popup's";
    Frames(40);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    PressBack();
    EXPECT_EQ(screenBack, 1);
    engine->world().DestroyImmediate(screen);
    EXPECT_EQ(BackPressHandler::onNothingOpen.Count(), 0u) << "a listener that died is dropped";
}

class ToastTiming : public PopupWorld {
protected:
    Toast& toast() { return *global->toast; }
};

TEST_F(ToastTiming, FadesInStaysItsTimeFadesOutAndHides) {
    ASSERT_TRUE(global->toast);
    // The whole run is 0.5 s in, 1.0 s shown and 0.3 s out, 1.8 s in all. The steps below add up
    // to 14, 34, 84, 99 and 111 frames, so the last look comes at 1.85 s.
    CanvasGlobal::showToast("Saved!", 1.0f);
    EXPECT_EQ(toast().textMessage->text(), "Saved!");
    EXPECT_TRUE(toast().gameObject().activeSelf());
    Frames(14); // 0.25 s into the half-second fade (opacity 2t)
    EXPECT_NEAR(toast().opacity(), 0.5f, 0.05f);
    Frames(20);
    EXPECT_EQ(toast().opacity(), 1.0f);
    Frames(50); // at 1.4 s, still inside 0.5 + 1.0 s
    EXPECT_EQ(toast().opacity(), 1.0f);
    Frames(15); // 1.65 s: half way down the 0.3 s fade
    // (1.8 - 1.65) / 0.3 = 0.5. A frame moves the opacity by 1/18 here, about 0.056, so the
    // tolerance allows for two frames.
    EXPECT_NEAR(toast().opacity(), 0.5f, 0.12f);
    Frames(12);
    EXPECT_FALSE(toast().gameObject().activeSelf());
    EXPECT_FALSE(toast().showing());
}

TEST_F(ToastTiming, ASecondToastReplacesTheFirstWithItsOwnFullTime) {
    CanvasGlobal::showToast("First", 1.0f);
    Frames(60); // the first is fully shown
    CanvasGlobal::showToast("Second", 1.0f);
    EXPECT_EQ(toast().textMessage->text(), "Second");
    EXPECT_LT(toast().opacity(), 0.1f) << "it starts its own fade in";
    // Had the first kept its clock, it would end 1.8 s after its start, 0.8 s after the second
    // call. The second holds full opacity until 1.5 s, so 1.33 s tells the two apart.
    Frames(80); // 1.33 s after the second: the first would be gone by now
    EXPECT_EQ(toast().opacity(), 1.0f);
    Frames(40);
    EXPECT_FALSE(toast().gameObject().activeSelf());
}

TEST_F(ToastTiming, DoesNotCatchThePointerAndRunsWhileTheGameIsPaused) {
    CanvasGlobal::showToast("Paused", 0.5f);
    // With the game's time stopped only unscaled time can move the toast: 0.5 + 0.5 + 0.3 = 1.3 s,
    // and 90 frames give 1.5 s.
    engine->time().timeScale = 0;
    Frames(90);
    EXPECT_FALSE(toast().gameObject().activeSelf());
    EXPECT_FALSE(toast().canvasGroup->blocksRaycasts());
}

class Dialogs : public PopupWorld {
protected:
    // Finds the dialog through the cache, since the openers return a listener and not the dialog.
    // It is found whether shown or closed; null means no entry, an object that has died or one
    // without a Dialog.
    Dialog* Shown(const char* id) {
        auto it = global->GOCache.find(id);
        return it != global->GOCache.end() && it->second ? it->second->GetComponent<Dialog>() : nullptr;
    }
};

TEST_F(Dialogs, TheOneButtonDialogShowsItsTextsAndRunsItsActionOnce) {
    auto listener = CanvasGlobal::showDialogOneButton("Title", "Body text", "Ok");
    ASSERT_NE(listener, nullptr);
    int pressed = 0;
    // Set after the dialog is open, so the dialog has to look the action up when the button is
    // pressed.
    listener->button1Action = [&] { ++pressed; };
    Dialog* dialog = Shown("DialogOneButton");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textTitle->text(), "Title");
    EXPECT_EQ(dialog->textContent->text(), "Body text");
    EXPECT_EQ(dialog->textButtonLeft->text(), "Ok");
    Frames(20);
    ASSERT_TRUE(Click(dialog->gameObject(), "ButtonLeft"));
    EXPECT_TRUE(dialog->closing());
    // The button can still be clicked while the dialog closes, but the action must not run again.
    ASSERT_TRUE(Click(dialog->gameObject(), "ButtonLeft")); // a second press before it has gone
    Frames(40);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(Dialogs, TheTwoButtonDialogRunsTheActionOfTheButtonPressed) {
    for (const char* button : {"ButtonLeft", "ButtonRight"}) {
        SCOPED_TRACE(button);
        auto listener =
            CanvasGlobal::showDialogTwoButton("Leave?", "Your progress is kept.", "Stay", "Leave");
        ASSERT_NE(listener, nullptr);
        std::vector<std::string> ran;
        listener->button1Action = [&] { ran.push_back("left"); };
        listener->button2Action = [&] { ran.push_back("right"); };
        Dialog* dialog = Shown("DialogTwoButton");
        EXPECT_EQ(dialog->textButtonLeft->text(), "Stay");
        EXPECT_EQ(dialog->textButtonRight->text(), "Leave");
        Frames(20);
        ASSERT_TRUE(Click(dialog->gameObject(), button));
        // ran is captured by reference, so the dialog must be done with its actions before the
        // round ends.
        Frames(40);
        EXPECT_THAT(ran, testing::ElementsAre(std::string(button) == "ButtonLeft" ? "left" : "right"));
        EXPECT_FALSE(dialog->gameObject().activeSelf());
    }
}

TEST_F(Dialogs, AnEmptyTitleHidesTheTitleUntilADialogHasOneAgain) {
    auto listener = CanvasGlobal::showDialogOneButton("", "No title here", "Ok");
    Dialog* dialog = Shown("DialogOneButton");
    EXPECT_FALSE(dialog->titleGroup->activeSelf());
    dialog->Close();
    Frames(40);
    DialogHelper::showDialogNewChapterComingSoon();
    // The same object whose title was hidden above, so an opening has to switch the title group on
    // as well as off.
    EXPECT_EQ(Shown("DialogOneButton"), dialog);
    EXPECT_TRUE(dialog->titleGroup->activeSelf());
    EXPECT_TRUE(dialog->textTitle->gameObject().activeInHierarchy());
    EXPECT_EQ(dialog->textTitle->text(), "Coming soon");
    EXPECT_EQ(dialog->textContent->text(),
              "New chapters will be coming soon. Please stay tuned for more updates!");
    EXPECT_EQ(dialog->textButtonLeft->text(), "Ok");
}

// A tutorial screen of the tests: it only says it was made.
class TestTutorial : public TutorialScreen {
public:
    // Static, so it keeps counting across a restart of the engine; the fixture sets it back to 0.
    static inline int made = 0;
    void bind(LayoutBinding& layout) override {
        ++made;
        // The name must match the template's action="skip", as a button with an unknown action
        // makes the whole template fail.
        layout.action("skip", [this] {
            if (onTutEndedOrSkipped) onTutEndedOrSkipped();
        });
    }
};

class OneTimeTutorial : public ::testing::Test {
protected:
    testing_support::TempDir resources{"tutorial-res"};
    testing_support::TempDir data{"tutorial-data"};
    std::unique_ptr<engine::Engine> engine;

    OneTimeTutorial() {
        TutorialScreen::registerKind("TestTutorial", [](engine::GameObject& o) -> TutorialScreen& {
            return o.AddComponent<TestTutorial>();
        });
        const std::filesystem::path shipped = TESSAL_RESOURCE_DIR;
        // Only these folders are linked; Tutorials is made as a real one so that Cards.xml can be
        // written without touching the shipped resources.
        for (const char* entry : {"Art", "Animations", "UI"})
            std::filesystem::create_symlink(shipped / entry, resources.Path() / entry);
        std::filesystem::create_directories(resources.Path() / "Tutorials");
        std::ofstream(resources.Path() / "Tutorials" / "Cards.xml")
            << R"(<Layout kind="TestTutorial"><Button name="Skip" action="skip"/></Layout>)";
        TestTutorial::made = 0;
        Start();
    }
    ~OneTimeTutorial() override { engine.reset(); }
    // A fresh run of the game over the same data folder.
    void Start() {
        // The old engine goes first. Assigning alone would build the new one while the old still
        // had the same data folder in use.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{3, resources.Path(), data.Path()});
        auto stores = engine::OpenPrefStores(data.Path());
        engine->SetStores(std::move(stores.plain), std::move(stores.secure));
        CanvasGlobal::Create(engine->world());
    }
    void Seconds(double s) { engine->RunFor(s); }
};

TEST_F(OneTimeTutorial, LoadsOnceAfterItsDelayAndNeverAgainEvenAfterARestart) {
    TutorialScreen* started = nullptr;
    int ended = 0;
    EXPECT_TRUE(CanvasGlobal::loadOneTimeTutorial(
        "tut_cards", "Cards", 0.5f, nullptr, [&](TutorialScreen& t) { started = &t; }, [&] { ++ended; }));
    EXPECT_FALSE(CanvasGlobal::loadOneTimeTutorial("tut_cards", "Cards", 0.5f, nullptr, nullptr, nullptr))
        << "a second call while the first waits loads nothing more";
    Seconds(0.4);
    EXPECT_EQ(started, nullptr);
    Seconds(0.2);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(TestTutorial::made, 1);
    EXPECT_EQ(started->transform().parent(), CanvasGlobal::instanceTransform());
    started->onTutEndedOrSkipped();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine->prefs().GetInt("tut_cards"), 1);
    EXPECT_FALSE(CanvasGlobal::loadOneTimeTutorial("tut_cards", "Cards", 0, nullptr, nullptr, nullptr));

    // Same data folder, so the flag is read back from the stored prefs; started is dangling from
    // here on.
    Start();
    EXPECT_FALSE(CanvasGlobal::loadOneTimeTutorial("tut_cards", "Cards", 0, nullptr, nullptr, nullptr));
    Seconds(0.2);
    EXPECT_EQ(TestTutorial::made, 1);
}

TEST_F(OneTimeTutorial, AMissingTemplateOrAQuitDuringTheDelayKeepsTheTutorialForLater) {
    testing_support::LogCapture log;
    // True means only that the load was scheduled: the template is missing all the same, and the
    // flag stays 0 so that a later call can try again.
    EXPECT_TRUE(
        CanvasGlobal::loadOneTimeTutorial("tut_missing", "NoSuchScreen", 0.1f, nullptr, nullptr, nullptr));
    Seconds(0.3);
    EXPECT_TRUE(log.Contains("Tutorials/NoSuchScreen.xml: the layout document is missing"));
    EXPECT_EQ(engine->prefs().GetInt("tut_missing"), 0);

    EXPECT_TRUE(CanvasGlobal::loadOneTimeTutorial("tut_cards", "Cards", 2.0f, nullptr, nullptr, nullptr));
    Seconds(0.5);
    Start(); // the game quit while the tutorial waited
    EXPECT_EQ(TestTutorial::made, 0);
    // True again, because waiting alone does not mark the tutorial as seen; the load that was
    // pending went with the old engine.
    EXPECT_TRUE(CanvasGlobal::loadOneTimeTutorial("tut_cards", "Cards", 0.1f, nullptr, nullptr, nullptr));
    Seconds(0.3);
    EXPECT_EQ(TestTutorial::made, 1);
}

TEST_F(OneTimeTutorial, GoesUnderTheParentGivenAndWaitsWhenThatParentIsGone) {
    engine::ui::Canvas& scene = engine::ui::CreateCanvas(engine->world(), "SceneCanvas");
    TutorialScreen* started = nullptr;
    CanvasGlobal::loadOneTimeTutorial(
        "tut_here", "Cards", 0.1f, &scene.transform(), [&](TutorialScreen& t) { started = &t; }, nullptr);
    Seconds(0.2);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->transform().parent(), &scene.transform());

    engine::ui::Canvas& gone = engine::ui::CreateCanvas(engine->world(), "Gone");
    CanvasGlobal::loadOneTimeTutorial("tut_gone", "Cards", 0.1f, &gone.transform(), nullptr, nullptr);
    // The parent dies while the load waits, so the loader must notice that it is gone instead of
    // using the address it was given.
    engine->world().DestroyImmediate(gone.gameObject());
    Seconds(0.2);
    EXPECT_EQ(TestTutorial::made, 1);
    EXPECT_EQ(engine->prefs().GetInt("tut_gone"), 0);
}

// Two scene canvases: the newest enabled one is the instance.
class InstanceStacks : public PopupWorld {
protected:
    struct Counted : public InstanceStack<Counted> {
        int refreshed = 0;
        void refresh() override { ++refreshed; }
    };
};

TEST_F(InstanceStacks, TheNewestEnabledInstanceIsCurrentAndRefreshReachesEveryOne) {
    auto& a = engine->world().CreateObject("a").AddComponent<Counted>();
    auto& b = engine->world().CreateObject("b").AddComponent<Counted>();
    EXPECT_EQ(Counted::instance(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Counted::instance(), &a);
    b.SetEnabled(true);
    // From bottom to top the stack goes a, b; then b; then b, a.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Counted::instance(), &a) << "enabled last, on top";
    Counted::refreshAll();
    EXPECT_EQ(a.refreshed, 1);
    EXPECT_EQ(b.refreshed, 1);
    engine->world().DestroyImmediate(a.gameObject());
    EXPECT_EQ(Counted::instance(), &b);

    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine->world(), "SceneCanvas");
    // canvas is filled in after the component is already enabled, so instanceTransform() has to
    // read it when asked.
    canvas.gameObject().AddComponent<CanvasLocal>().canvas = canvas.Self<engine::ui::Canvas>();
    EXPECT_EQ(CanvasLocal::instanceTransform(), &canvas.transform());
    engine->world().DestroyImmediate(canvas.gameObject());
    EXPECT_EQ(CanvasLocal::instanceTransform(), nullptr);
    engine->world().DestroyImmediate(b.gameObject());
}

} // namespace
