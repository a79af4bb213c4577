// A popup's life: the order of its notices, its dim background, the cache of CanvasGlobal, the
// mends for a second close and a reopen during a close, and the templates that cannot open.

#include "PopupTestKit.h"

#include "app/popups/Dialog.h"
#include "app/popups/PopupSetting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>

using namespace popup_testing;
using namespace Quorvin;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

// Opens popups from layout templates through CanvasGlobal, steps the engine frame by frame and
// compares the recorded notices with the expected order and frame. The notices list is shared by
// the listener, the popup and the close callback, so a test clears it before the part it wants to
// judge. A popup's object stays in GOCache under its id after a close, which is why the same id
// gives the same object until the entry is cleared or the object dies. Refs are used to ask
// whether an object is gone, since a plain pointer cannot tell.
struct LifeCase {
    const char* label;
    // Names the template and is also the key in GOCache.
    const char* id;
    bool scripted;
    bool touchOut; // closed by a touch on the dim background instead of Close(callback)
    bool dimmed;   // a dim background is made
    std::vector<std::string> opening, closing;
    int closeFrames; // frames from the close to the Closed notice
};

// At 60 frames a second the 0.5 s close gives 30 and the 0.25 s close gives 15. The touch out row
// has no "callback" step because a touch passes none to the close.
const LifeCase kLife[] = {
    {"animator",
     "Animated",
     false,
     false,
     true,
     {"L:PreOpen", "action:PreOpen"},
     {"L:PreClose", "action:PreClose", "L:Closed", "callback", "action:Closed", "disable"},
     30},
    {"scripted",
     "Scripted",
     true,
     false,
     true,
     {"scripted open", "L:PreOpen", "action:PreOpen"},
     {"scripted close", "L:PreClose", "action:PreClose", "L:Closed", "callback", "action:Closed", "disable"},
     15},
    {"private background",
     "Private",
     false,
     false,
     false,
     {"L:PreOpen", "action:PreOpen"},
     {"L:PreClose", "action:PreClose", "L:Closed", "callback", "action:Closed", "disable"},
     0},
    {"touch out",
     "TouchOut",
     false,
     true,
     true,
     {"L:PreOpen", "action:PreOpen"},
     {"L:PreClose", "action:PreClose", "L:Closed", "action:Closed", "disable"},
     0},
};

class PopupLife : public PopupWorld {};

TEST_F(PopupLife, NoticesComeInTheirOrderForEveryKindOfPopup) {
    for (const LifeCase& c : kLife) {
        SCOPED_TRACE(c.label);
        notices.clear();
        RecordingPopup* popup = c.scripted ? Open<ScriptedPopup>(c.id) : Open<RecordingPopup>(c.id);
        ASSERT_NE(popup, nullptr);
        // Set after the opening and still in time for PreOpen, which comes one frame later.
        popup->setPopupListener(Listener());
        const int64_t opened = Frame();
        EXPECT_EQ(static_cast<bool>(popup->dimBackground), c.dimmed);
        // PreOpen comes one frame after the opening, not in it.
        EXPECT_EQ(CountOf("L:PreOpen"), 0);
        Frames(1);
        EXPECT_EQ(FrameOf("L:PreOpen"), opened + 1);
        EXPECT_THAT(Steps(), ElementsAreArray(c.opening));
        Frames(40);

        notices.clear();
        const int64_t closed = Frame();
        if (c.touchOut)
            Tap({0, 800}); // outside the panel, on the dim background
        else
            popup->Close(Callback());
        // Two frames more than the close takes, to leave room for the tolerance of one below: the
        // animated row runs 30 + 2 = 32.
        Frames(c.closeFrames + 2);
        EXPECT_THAT(Steps(), ElementsAreArray(c.closing));
        // The animated close waits 0.5 s (30 frames) and the scripted one its own 0.25 s.
        if (!c.touchOut) {
            EXPECT_NEAR(FrameOf("L:Closed") - closed, c.closeFrames, 1);
        }
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_FALSE(popup->dimBackground);
        EXPECT_EQ(popup->popupListener, nullptr) << "the listener is forgotten once closed";
    }
}

TEST_F(PopupLife, TheDimBackgroundFadesInUnderThePopupAndGoesWithTheClose) {
    auto* popup = Open<RecordingPopup>("Scripted");
    ASSERT_TRUE(popup->dimBackground);
    engine::GameObject& dim = *popup->dimBackground;
    EXPECT_EQ(dim.name(), "PopupBackground");
    EXPECT_EQ(dim.transform().parent(), &global->gameObject().transform());
    // Directly below the popup among the siblings, so it covers the popups under it but not its
    // own.
    EXPECT_EQ(dim.transform().GetSiblingIndex() + 1, popup->transform().GetSiblingIndex());
    auto* image = dim.GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->color().a, 0);
    Frames(13); // 0.2 s of the 0.4 s fade
    // Half way in time need not be half the opacity, so the bounds only ask that the fade is under
    // way and not finished.
    EXPECT_GT(image->color().a, popup->backgroundColor.a * 0.3f);
    EXPECT_LT(image->color().a, popup->backgroundColor.a * 0.95f);
    // 13 + 20 = 33 frames, about 0.55 s, is past the end of the 0.4 s fade.
    Frames(20);
    EXPECT_FLOAT_EQ(image->color().a, popup->backgroundColor.a);
    // dim must not be touched once the object is destroyed; the Ref can still be asked and turns
    // false.
    const engine::Ref<engine::GameObject> dimRef = dim.Self();
    popup->Close();
    Frames(20);
    EXPECT_FALSE(dimRef);
}

TEST_F(PopupLife, ASecondCloseWhileClosingIsIgnored) {
    auto* popup = Open<RecordingPopup>("Animated");
    Frames(20);
    notices.clear();
    popup->setPopupListener(Listener());
    popup->Close(Callback("first"));
    // Five frames into a close of 30, so the two attempts below fall inside it.
    Frames(5);
    popup->Close(Callback("second")); // a double tap
    PressBack();                      // and the back key in the same close
    Frames(40);
    EXPECT_EQ(CountOf("L:Closed"), 1);
    EXPECT_EQ(CountOf("first"), 1);
    EXPECT_EQ(CountOf("second"), 0);
    EXPECT_EQ(CountOf("disable"), 1);
}

TEST_F(PopupLife, ReopeningDuringTheCloseKeepsThePopupAndItsNewListener) {
    auto* popup = Open<RecordingPopup>("Animated");
    popup->setPopupListener(Listener());
    Frames(20);
    popup->Close(Callback("earlier close"));
    // Ten of the close's 30 frames are gone when the popup is opened again; the other 20 or so
    // pass within the 60 below.
    Frames(10);
    notices.clear();
    RecordingPopup* again = Open<RecordingPopup>("Animated");
    ASSERT_EQ(again, popup);
    // The new listener takes the field while the old close is still pending, so the pending end
    // must notify the listener it began with and leave this one in place.
    again->setPopupListener([this](PopupAction a) {
        notices.push_back({std::string("new:") + NameOf(a), Frame()});
    });
    Frames(60);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->dimBackground);
    EXPECT_EQ(CountOf("earlier close"), 1) << "the earlier callback still runs, once";
    EXPECT_EQ(CountOf("L:Closed"), 1) << "the earlier listener hears its close end";
    EXPECT_EQ(CountOf("new:PreOpen"), 1);
    EXPECT_EQ(CountOf("new:Closed"), 0);
    // A disable here would mean the end of the old close had hidden the popup just reopened.
    EXPECT_EQ(CountOf("disable"), 0);
    ASSERT_TRUE(popup->popupListener);

    popup->Close();
    Frames(40);
    EXPECT_EQ(CountOf("new:Closed"), 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PopupLife, ThePopupCacheReusesRemakesAndForgets) {
    auto* first = Open<RecordingPopup>("Scripted");
    EXPECT_TRUE(global->isAlreadyShown<RecordingPopup>("Scripted"));
    auto* other = Open<RecordingPopup>("Private");
    EXPECT_GT(other->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
    // Opening it again gives the same object, moved on top again.
    EXPECT_EQ(Open<RecordingPopup>("Scripted"), first);
    EXPECT_GT(first->transform().GetSiblingIndex(), other->transform().GetSiblingIndex());

    first->Close();
    Frames(20);
    // Closed means not shown, yet the object stays cached: the next opening returns first again.
    EXPECT_FALSE(global->isAlreadyShown<RecordingPopup>("Scripted"));
    EXPECT_EQ(Open<RecordingPopup>("Scripted"), first);

    // Ids that are empty or unknown change nothing.
    global->clearPopupCache("");
    global->clearPopupCache("NoSuchPopup");
    EXPECT_EQ(global->GOCache.size(), 2u);
    global->clearPopupCache("Scripted");
    EXPECT_EQ(global->GOCache.count("Scripted"), 0u);
    // With its entry gone the id is built from the template anew.
    EXPECT_NE(Open<RecordingPopup>("Scripted"), first);
}

TEST_F(PopupLife, APopupThatDestroysItselfIsMadeAnewNextTime) {
    auto* popup = Open<SelfDestroyingPopup>("Private");
    // The popup destroys its own object on closing, so popup is dangling after that and only the
    // Ref may be asked.
    const engine::Ref<engine::GameObject> object = popup->gameObject().Self();
    popup->Close();
    Frames(2);
    EXPECT_FALSE(object);
    // A cached object that has died must count as not shown and must not be handed out again.
    EXPECT_FALSE(global->isAlreadyShown<SelfDestroyingPopup>("Private"));
    auto* made = Open<SelfDestroyingPopup>("Private");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->gameObject().activeInHierarchy());
}

TEST_F(PopupLife, AMissingOrBrokenTemplateOpensNothingAndSaysWhy) {
    testing_support::LogCapture log;
    // Taken before the first attempt, so the count at the end covers all five refusals together.
    const size_t objects = engine->world().ObjectCount();
    EXPECT_EQ(Open<RecordingPopup>("NoSuchPopup"), nullptr);
    EXPECT_TRUE(log.Contains("Popups/NoSuchPopup.xml: the layout document is missing"));

    WriteTemplate("Broken", R"(<Layout><Image name="Panel" size="600"/></Layout>)");
    EXPECT_EQ(Open<RecordingPopup>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Popups/Broken.xml: element \"Panel\" (line 1): size=\"600\""));

    WriteTemplate("UnknownAction", R"(<Layout><Button name="Go" action="fly"/></Layout>)");
    EXPECT_EQ(Open<RecordingPopup>("UnknownAction"), nullptr);
    EXPECT_TRUE(log.Contains("element \"Go\" (line 1): no action is named \"fly\""));

    WriteTemplate("UnknownSetting", R"(<Layout hideOnTuchOut="true"/>)");
    EXPECT_EQ(Open<RecordingPopup>("UnknownSetting"), nullptr);
    EXPECT_TRUE(log.Contains("the template has no setting \"hideOnTuchOut\""));

    // A dialog's template opened as the settings popup is refused, not half bound.
    EXPECT_EQ(global->openPopupInternal<PopupSetting>("DialogOneButton"), nullptr);
    EXPECT_TRUE(log.Contains("the template is a Dialog, not a PopupSetting"));
    // Destruction may wait for the end of the frame, so the objects are counted one frame later.
    Frames(1);
    EXPECT_EQ(engine->world().ObjectCount(), objects) << "nothing half-made is left behind";
    EXPECT_TRUE(global->GOCache.empty());
}

TEST_F(PopupLife, TheShellsOwnOpenersOpenTheirScreens) {
    // The dialog openers return a listener rather than the popup, so this part only asks for
    // something non-null; the ids below show which templates were opened.
    EXPECT_NE(CanvasGlobal::showDialogOneButton("Title", "Content", "Ok"), nullptr);
    EXPECT_NE(CanvasGlobal::showDialogTwoButton("Title", "Content", "Stay", "Leave"), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupSetting(), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupLoadingBlocker(), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupShopCoin(), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupCoinReward(50), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupCashOutPP(), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupInputEmail(), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupOrderRequest(), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupRedeem24h(Currency::PayPal), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupCashOut24h(Currency::Amazon), nullptr);
    EXPECT_NE(CanvasGlobal::showPopupInputEmail24h(Currency::PayPal), nullptr);
    Frames(2);
    for (const char* id : {"DialogOneButton", "DialogTwoButton", "PopupSetting", "PopupLoadingBlocker",
                           "PopupShopCoin", "PopupCoinReward", "PopupCashOut", "PopupInputEmail",
                           "PopupOrderRequest", "PopupRedeem24h", "Popup24hCashOut", "PopupInputEmail24h"}) {
        SCOPED_TRACE(id);
        // Asked as the base class Popup, which fits every id in the list, dialogs included. All
        // twelve are shown together, so opening one does not close another.
        EXPECT_TRUE(global->isAlreadyShown<Popup>(id));
    }
}

TEST_F(PopupLife, TheGlobalCanvasAndItsPopupsOutliveASceneLoadAndASecondCanvasGoes) {
    engine->scenes().Register("Next", [](engine::Engine&) {});
    RecordingPopup* kept = Open<RecordingPopup>("Scripted");
    // A popup opened on the scene's own canvas goes with the scene.
    engine::ui::Canvas& local = engine::ui::CreateCanvas(engine->world(), "SceneCanvas", 10);
    // The second argument is the parent; without it popups go under the global canvas, as the
    // remade one does further down.
    ASSERT_NE(global->openPopupInternal<RecordingPopup>("Private", &local.transform()), nullptr);
    ASSERT_TRUE(engine->scenes().LoadScene("Next"));
    Frames(2);
    ASSERT_EQ(CanvasGlobal::instance(), global);
    EXPECT_TRUE(global->toast);
    EXPECT_TRUE(global->groupSceneTransition);
    EXPECT_TRUE(global->isAlreadyShown<RecordingPopup>("Scripted"));
    EXPECT_EQ(Open<RecordingPopup>("Scripted"), kept);
    EXPECT_FALSE(global->isAlreadyShown<RecordingPopup>("Private"));
    RecordingPopup* remade = Open<RecordingPopup>("Private");
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->transform().parent(), CanvasGlobal::instanceTransform());

    // The second canvas is a separate object for now; it leaves by itself within the frame that
    // follows, and instance() still gives the first.
    EXPECT_EQ(&CanvasGlobal::Create(engine->world()), global);
    Frames(1);
    EXPECT_EQ(engine->world().FindObjectsOfType<CanvasGlobal>().size(), 1u) << "a later copy destroys itself";
    EXPECT_EQ(CanvasGlobal::instance(), global);
}

} // namespace
