#include "UiFixture.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace ui_testing;

namespace {

using Rect = engine::ui::Rect; // the renderer has a Rect of its own
using Image = engine::ui::Image;
using Frame = engine::Image;
using Pixel = Frame::Pixel;

// A popup drawn by the software renderer into a 540 x 960 frame (half the design size).
class UiScreenshotTest : public UiTest {
protected:
    HeadlessBackend backend{engine};
    Graphics& graphics = engine.Service<Graphics>();

    UiScreenshotTest() {
        graphics.background = {0.1f, 0.5f, 0.1f, 1}; // green where no UI covers the world
        RectTransform& dim = CreateElement(engine.world(), "PopupBackground", &canvas.transform());
        dim.Stretch();
        dim.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
        popup = &CreateElement(engine.world(), "Popup", &canvas.transform());
        popup->SetSizeDelta({800, 600});
        group = &popup->gameObject().AddComponent<CanvasGroup>();
        popup->gameObject().AddComponent<Image>().SetColor({0.9f, 0.8f, 0.2f, 1});
        RectTransform& title = CreateElement(engine.world(), "Title", *popup);
        title.SetAnchors({0, 1}, {1, 1});
        title.SetPivot({0.5f, 1});
        title.SetSizeDelta({0, 150});
        Text& text = title.gameObject().AddComponent<Text>();
        text.SetText("Coming <color=#34418F>soon</color>");
        text.SetFontSize(80);
        text.SetColor({1, 1, 1, 1});
    }

    // The frame's pixel at a UI point.
    Pixel At(const Frame& frame, Vec2 ui) {
        Vec2 design = UiSystem::UiToDesign(ui);
        Vec2 px = backend.mapping().DesignToScreen(design);
        return frame.At(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // How many pixels of the UI rectangle are close to `colour`.
    int Count(const Frame& frame, Rect ui, Pixel colour) {
        int n = 0;
        for (float y = ui.y; y < ui.max().y; y += 2)
            for (float x = ui.x; x < ui.max().x; x += 2) {
                Pixel p = At(frame, {x, y});
                if (std::abs(p.r - colour.r) < 40 && std::abs(p.g - colour.g) < 40 &&
                    std::abs(p.b - colour.b) < 40)
                    ++n;
            }
        return n;
    }
    Frame Shot() {
        Frames(1);
        auto frame = graphics.Capture();
        EXPECT_TRUE(frame);
        return frame ? *frame : Frame{};
    }

    RectTransform* popup = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(UiScreenshotTest, PopupIsDrawnOverTheDimmedWorldWithItsTitle) {
    Frame frame = Shot();
    ASSERT_EQ(frame.width, 540);
    EXPECT_EQ(At(frame, {0, -100}), (Pixel{230, 204, 51, 255})); // the panel
    Pixel dimmed = At(frame, {0, 800});
    EXPECT_NEAR(dimmed.g, 64, 3); // green at half strength under the black veil
    EXPECT_NEAR(dimmed.r, 13, 3);
    // The title's white letters and its blue word sit in the top band of the panel.
    const Rect titleBand{-400, 150, 800, 150};
    EXPECT_GT(Count(frame, titleBand, {255, 255, 255, 255}), 50);
    EXPECT_GT(Count(frame, titleBand, {0x34, 0x41, 0x8F, 255}), 20);
    EXPECT_EQ(Count(frame, {-400, -300, 800, 300}, {255, 255, 255, 255}), 0);

    if (const char* dir = std::getenv("TESSAL_SCREENSHOT_DIR"))
        graphics.SaveScreenshot(std::filesystem::path(dir) / "ui_popup.png");
}

TEST_F(UiScreenshotTest, GroupAlphaFadesThePopupAndZeroHidesIt) {
    group->SetAlpha(0.5f);
    Frame half = Shot();
    Pixel p = At(half, {0, -100});
    // Half the panel's yellow over the dimmed green.
    EXPECT_NEAR(p.r, (230 + 13) / 2, 4);
    EXPECT_NEAR(p.b, (51 + 13) / 2, 4);
    group->SetAlpha(0);
    Frame none = Shot();
    EXPECT_EQ(At(none, {0, -100}), At(none, {0, 800}));
}

TEST_F(UiScreenshotTest, ScrollListShowsOnlyTheRowsInsideItsWindow) {
    popup->gameObject().SetActive(false);
    RectTransform& view = CreateElement(engine.world(), "View", &canvas.transform());
    view.SetSizeDelta({400, 300});
    view.gameObject().AddComponent<RectMask>();
    ScrollList& list = view.gameObject().AddComponent<ScrollList>();
    RectTransform& content = CreateElement(engine.world(), "Content", view);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    content.gameObject().AddComponent<Image>().SetColor({1, 0, 0, 1});
    list.SetContent(&content);

    Frame frame = Shot();
    EXPECT_EQ(At(frame, {0, 0}), (Pixel{255, 0, 0, 255}));
    EXPECT_NE(At(frame, {0, -200}), (Pixel{255, 0, 0, 255})); // content goes on below, clipped
    EXPECT_NE(At(frame, {0, 200}), (Pixel{255, 0, 0, 255}));
}

} // namespace
