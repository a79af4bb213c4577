/*
 * Checks which element gets a press and in what order elements are drawn. The tests build small
 * trees of panels, buttons, groups and masks on the fixture's canvas, then send pointer events
 * through the engine's input, one frame per event, and count the clicks that listeners report.
 * Drawing is checked by painting into a recorder and reading its calls back in order. Several
 * tests compare both sides, since what is drawn last or clipped away must match what the pointer
 * can hit.
 */
#include "UiFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace ui_testing;

namespace {

using Rect = engine::ui::Rect; // the renderer has a Rect of its own

TEST_F(UiTest, ButtonClicksOnReleaseInsideOnly) {
    Button& button = MakeButton("Play", {0, 0}, {200, 100});
    Button& other = MakeButton("Other", {0, 300}, {200, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Adds 100 rather than 1, so a stray click on this button cannot be mistaken for one on the
    // first.
    other.onClick.AddListener([&] { clicks += 100; });

    struct Case {
        const char* label;
        Vec2 press, release;
        int clicks;
    };
    // The first button covers x -100 to 100 and y -50 to 50, the other y 250 to 350. A click needs
    // the press and the release on the same button, so ending on the other one clicks neither.
    for (Case c :
         {Case{"inside to inside", {10, 10}, {-90, 40}, 1}, Case{"inside to outside", {10, 10}, {150, 0}, 0},
          Case{"outside to inside", {150, 0}, {10, 10}, 0}, Case{"outside to outside", {300, 0}, {300, 0}, 0},
          Case{"onto another button", {0, 0}, {0, 300}, 0}}) {
        SCOPED_TRACE(c.label);
        clicks = 0;
        Press(c.press);
        EXPECT_EQ(clicks, 0); // nothing happens on the press itself
        Move(c.release);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiTest, PressedButtonShowsItsPressedLookAndDisabledOneItsDisabledLook) {
    Button& button = MakeButton("Play", {0, 0}, {200, 100});
    Image& image = *button.gameObject().GetComponent<Image>();
    Press({0, 0});
    EXPECT_EQ(image.stateTint(), button.colors().pressed);
    Release({0, 0});
    EXPECT_EQ(image.stateTint(), button.colors().normal);
    button.SetInteractable(false);
    // The disabled look is read after a frame has run, whereas the pressed and normal looks above
    // come with the frames that Press and Release run themselves.
    Frames(1);
    EXPECT_EQ(image.stateTint(), button.colors().disabled);
    EXPECT_EQ(image.color(), Color::White()); // the colour itself belongs to tints and animations
}

TEST_F(UiTest, LabelOnAButtonPassesItsPressToTheButton) {
    Button& button = MakeButton("Play", {0, 0}, {200, 100});
    RectTransform& label = CreateElement(engine.world(), "Label", &button.transform());
    // The label covers the whole button, so the tap falls inside both and has to find its way from
    // the child to its parent.
    label.Stretch();
    label.gameObject().AddComponent<Text>().SetText("Play");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, CanvasGroupDecidesWhetherTheClickStopsPassesOrIsIgnored) {
    struct Case {
        const char* label;
        bool blocksRaycasts, interactable;
        int front, back;
    };
    // Both flags act on the front button inside the popup. Without blocksRaycasts the tap goes
    // through to the back one, whatever interactable says; a group that blocks but is not
    // interactable swallows it, so neither counts.
    for (Case c : {Case{"blocks, interactable", true, true, 1, 0}, Case{"lets through", false, true, 0, 1},
                   Case{"blocks, not interactable", true, false, 0, 0},
                   Case{"lets through, not interactable", false, false, 0, 1}}) {
        SCOPED_TRACE(c.label);
        Button& back = MakeButton("Back", {0, 0}, {300, 300});
        RectTransform& popup = CreateElement(engine.world(), "Popup", &canvas.transform());
        popup.Stretch();
        CanvasGroup& group = popup.gameObject().AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(c.blocksRaycasts);
        group.SetInteractable(c.interactable);
        Button& front = MakeButton("Front", {0, 0}, {200, 200}, &popup.transform());
        int frontClicks = 0, backClicks = 0;
        front.onClick.AddListener([&] { ++frontClicks; });
        back.onClick.AddListener([&] { ++backClicks; });
        Tap({0, 0});
        EXPECT_EQ(frontClicks, c.front);
        EXPECT_EQ(backClicks, c.back);
        EXPECT_EQ(ui.IsPointerOverUI(), true); // one of the two is always under the pointer
        // Both trees must go before the next case: old buttons would lie under the same tap, and
        // their listeners refer to counters that end with this iteration.
        engine.world().Destroy(back.gameObject());
        engine.world().Destroy(popup.gameObject());
        Frames(1);
    }
}

TEST_F(UiTest, PointerIsOverUIOnlyOverAGraphicThatCatchesIt) {
    // Covers x -50 to 250 and y 125 to 275, so (249, 274) is one unit inside the top right corner
    // and (252, 200) two units past the right edge.
    Image& panel = Panel("Panel", {100, 200}, {300, 150});
    struct Case {
        const char* label;
        Vec2 at;
        bool over;
    };
    for (Case c : {Case{"centre", {100, 200}, true}, Case{"inside the edge", {249, 274}, true},
                   Case{"just outside", {252, 200}, false}, Case{"far away", {-400, -800}, false}}) {
        SCOPED_TRACE(c.label);
        Move(c.at);
        EXPECT_EQ(ui.IsPointerOverUI(), c.over);
        // The overload takes a point in design space, so it gives the same answer without relying
        // on where the pointer last moved.
        EXPECT_EQ(ui.IsPointerOverUI(UiSystem::UiToDesign(c.at)), c.over);
    }
    Move({100, 200});
    // From here on no frame runs between a change and its check: the answer has to follow the
    // current state, not the one from the last frame.
    panel.SetRaycastTarget(false);
    EXPECT_FALSE(ui.IsPointerOverUI());
    panel.SetRaycastTarget(true);
    panel.SetColor({1, 1, 1, 0}); // invisible, still a blocker
    EXPECT_TRUE(ui.IsPointerOverUI());
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(ui.IsPointerOverUI());
    panel.gameObject().SetActive(true);
    canvas.SetEnabled(false);
    EXPECT_FALSE(ui.IsPointerOverUI());
}

TEST_F(UiTest, HigherSortOrderIsDrawnLastAndHitFirst) {
    Canvas& top = CreateCanvas(engine.world(), "Top", 10);
    Canvas& bottom = CreateCanvas(engine.world(), "Bottom", -5); // made later, still below
    // Created before the other two panels, so creation order alone would draw it first. Its red
    // colour identifies it among the recorded calls.
    Image& upper = Panel("Upper", {0, 0}, {100, 100}, &top.transform());
    Panel("Lower", {0, 0}, {100, 100}, &bottom.transform());
    Panel("Middle", {0, 0}, {100, 100}); // the fixture's canvas, order 0
    upper.SetColor({1, 0, 0, 1});

    RecordingPainter painter;
    ui.Paint(painter);
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls.back().color, Color(1, 0, 0, 1));
    EXPECT_EQ(ui.Raycast({0, 0}).graphic, &upper);
    EXPECT_EQ(ui.CanvasesInDrawOrder(), (std::vector<Canvas*>{&bottom, &canvas, &top}));
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTree) {
    RectTransform& outer = CreateElement(engine.world(), "Outer", &canvas.transform());
    outer.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = CreateElement(engine.world(), "Inner", outer);
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    Image& image = Panel("Image", {0, 0}, {10, 10}, &inner.transform());
    image.SetColor({1, 1, 1, 0.8f});

    RecordingPainter painter;
    ui.Paint(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    // 0.5 outer x 0.5 inner x 0.8 of the image's own alpha.
    EXPECT_FLOAT_EQ(painter.calls[0].color.a, 0.2f);

    innerGroup.SetIgnoreParentGroups(true);
    // The recorder appends, so without this the index below would still read the first painting.
    // Ignoring the outer group leaves 0.5 x 0.8 = 0.4.
    painter.calls.clear();
    ui.Paint(painter);
    EXPECT_FLOAT_EQ(painter.calls[0].color.a, 0.4f);
}

TEST_F(UiTest, MaskClipsDrawingAndThePointer) {
    RectTransform& view = CreateElement(engine.world(), "View", &canvas.transform());
    view.SetSizeDelta({200, 200});
    view.gameObject().AddComponent<RectMask>();
    // Spans y 50 to 250 while the view ends at 100, so just the strip from 50 to 100 can be seen
    // and tapped.
    Button& row = MakeButton("Row", {0, 150}, {200, 200}, &view.transform()); // half outside
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });
    Tap({0, 150}); // on the row, above the view
    EXPECT_EQ(clicks, 0);
    Tap({0, 80}); // on the row, inside the view
    EXPECT_EQ(clicks, 1);

    RecordingPainter painter;
    ui.Paint(painter);
    // The view has no graphic of its own, so the row's quad is the sole drawing between the clip
    // and its matching unclip.
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0].what, "clip");
    EXPECT_EQ(painter.calls[0].rect, (Rect{-100, -100, 200, 200}));
    EXPECT_EQ(painter.calls[1].what, "quad");
    EXPECT_EQ(painter.calls[2].what, "unclip");
}

TEST_F(UiTest, ClickPlaysTheButtonSoundAndTellsTheSystemHookFirst) {
    Button& button = MakeButton("Play", {0, 0}, {200, 100});
    button.SetClickSound("click");
    std::vector<std::string> order;
    ui.onButtonClicked.AddListener([&](Button& b) { order.push_back("hook:" + b.gameObject().name()); });
    button.onClick.AddListener([&] { order.push_back("button"); });
    Tap({0, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"hook:Play", "button"}));
    EXPECT_TRUE(engine.Service<AudioMixer>().IsPlaying("click"));
}

TEST_F(UiTest, ButtonDestroyedByItsOwnClickDoesNotCrash) {
    Button& button = MakeButton("Close", {0, 0}, {200, 100});
    int clicks = 0;
    button.onClick.AddListener([&] {
        ++clicks;
        // Runs while the release is still being handled, and the signal making this call belongs
        // to the button being destroyed. The second tap shows that neither the button nor a
        // remembered press is left behind.
        engine.world().Destroy(button.gameObject());
    });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.IsPointerOverUI());
}

} // namespace
