/*
 * Checks where layout puts rectangles in UI space, whose origin is the canvas centre with y
 * growing upwards. A fixture hangs a 400 x 200 parent from the canvas, and one table of anchor
 * cases feeds the placement test as well as those for resizing, scaling and moving. A test usually
 * changes anchors, sizes or positions, calls Layout and compares UiBounds. The last ones cover
 * design space, a vertical stack and a sprite fitted into its box.
 */
#include "UiFixture.h"
#include "engine/ui/VerticalLayout.h"

using namespace ui_testing;

namespace {

using Rect = engine::ui::Rect; // the renderer has a Rect of its own

// A Rect is the lower-left corner, then width and height. The size is the parent's size times the
// anchor span, plus sizeDelta; the pivot lands on the anchor point moved by anchoredPosition.
struct AnchorCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // in the parent's space: a 400 x 200 parent centred on its pivot
};

class LayoutTest : public UiTest {
protected:
    RectTransform& parent = CreateElement(engine.world(), "Parent", &canvas.transform());
    LayoutTest() { parent.SetSizeDelta({400, 200}); }

    RectTransform& Child(const AnchorCase& c) {
        RectTransform& r = CreateElement(engine.world(), c.label, parent);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        return r;
    }
};

// Tests pick rows 0, 1 and 3 by index, so add new rows at the end. Top-left corner: anchor (-200,
// 100) plus (10, -20) puts the pivot at (-190, 80), and 50 below it is y 30. Left column: the
// pivot is at x -200 + 40 = -160 with a quarter of the 80 width to its left, hence -180.
const AnchorCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 30, 100, 50}},
    {"right edge, middle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {50, 20}, {145, -10, 50, 20}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 60}, {-190, -95, 380, 60}},
    {"left column, pivot off-centre",
     {0, 0},
     {0, 1},
     {0.25f, 0.5f},
     {40, 0},
     {80, -40},
     {-180, -80, 80, 160}},
};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    for (const AnchorCase& c : kCases) {
        SCOPED_TRACE(c.label);
        RectTransform& r = Child(c);
        ui.Layout();
        EXPECT_EQ(r.UiBounds(), c.expected); // the parent sits at the canvas centre: UI space is its space
        EXPECT_EQ(r.anchoredPosition(), c.anchoredPosition);
        EXPECT_EQ(r.size(), c.expected.size());
    }
}

TEST_F(LayoutTest, ElementsKeepToTheirAnchorsWhenTheParentResizes) {
    RectTransform& corner = Child(kCases[1]);
    RectTransform& fill = Child(kCases[3]);
    RectTransform& middle = Child(kCases[0]);
    parent.SetSizeDelta({600, 300});
    ui.Layout();
    // The parent's top-left is now (-300, 150), so the corner's pivot is (-290, 130) and its
    // bottom 130 - 50 = 80.
    EXPECT_EQ(corner.UiBounds(), (Rect{-290, 80, 100, 50}));
    EXPECT_EQ(fill.UiBounds(), (Rect{-290, -140, 580, 280}));
    EXPECT_EQ(middle.UiBounds(), (Rect{-50, -25, 100, 50}));
    EXPECT_EQ(corner.anchoredPosition(), Vec2(10, -20));

    corner.gameObject().SetActive(false); // hidden while the parent changes: caught up when shown
    parent.SetSizeDelta({400, 200});
    ui.Layout();
    corner.gameObject().SetActive(true);
    ui.Layout();
    EXPECT_EQ(corner.UiBounds(), (Rect{-190, 30, 100, 50}));
}

TEST_F(LayoutTest, OffsetsReadBackAndTransformScaleActsAboutThePivot) {
    RectTransform& r = Child(kCases[3]);
    // With a centred pivot and no anchored position, the sizeDelta of -20 is shared by both sides:
    // 10 inwards from either corner.
    EXPECT_EQ(r.offsetMin(), Vec2(10, 10));
    EXPECT_EQ(r.offsetMax(), Vec2(-10, -10));

    RectTransform& corner = Child(kCases[1]);
    corner.transform().SetLocalScale({2, 2, 1});
    ui.Layout();
    // The top-left pivot stays put; the rectangle grows right and down from it.
    EXPECT_EQ(corner.UiBounds(), (Rect{-190, -20, 200, 100}));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& r = Child(kCases[1]);
    Vec3 p = r.transform().localPosition();
    r.transform().SetLocalPosition({p.x + 30, p.y, p.z}); // what a tween or an animation does
    // No Layout call comes between, so the move must show at once: 10 + 30 = 40.
    EXPECT_EQ(r.anchoredPosition(), Vec2(40, -20));
}

TEST_F(LayoutTest, CanvasFillsTheDesignAreaAndMapsToDesignSpace) {
    ui.Layout();
    EXPECT_EQ(canvas.rectTransform().UiBounds(), (Rect{-540, -960, 1080, 1920}));
    RectTransform& badge = CreateElement(engine.world(), "Badge", &canvas.transform());
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 40});
    badge.SetAnchoredPosition({-20, -30});
    ui.Layout();
    // Corners run clockwise from the lower left. The badge's top-right pivot is at (520, 930), so
    // corner 1 is (420, 930); design space adds 540 to x and takes y from 960, giving (960, 30).
    auto corners = badge.UiCorners();
    // Upper-left corner of the badge in the renderer's design space (top-left origin, y down).
    EXPECT_EQ(UiSystem::UiToDesign(corners[1]), Vec2(960, 30));
    EXPECT_EQ(UiSystem::DesignToUi({960, 30}), corners[1]);
}

TEST_F(LayoutTest, VerticalLayoutStacksActiveRowsAndFitsItsHeight) {
    RectTransform& list = CreateElement(engine.world(), "List", &canvas.transform());
    list.SetAnchors({0.5f, 1}, {0.5f, 1});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({300, 0});
    VerticalLayout& stack = list.gameObject().AddComponent<VerticalLayout>();
    stack.paddingTop = 10;
    stack.paddingBottom = 20;
    stack.paddingLeft = 5;
    stack.paddingRight = 15;
    stack.spacing = 4;
    stack.fitHeight = true;
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 30.0f, 70.0f}) {
        RectTransform& row = CreateElement(engine.world(), "Row", list);
        row.SetSizeDelta({999, h}); // the layout decides the width
        row.SetPivot({0.2f, 0.7f}); // any pivot stacks the same
        rows.push_back(&row);
    }
    // A hidden row takes up neither height nor spacing, so a single gap of 4 is left between the
    // other two.
    rows[1]->gameObject().SetActive(false);
    ui.Layout();
    // The list hangs from the canvas top (y 960), 300 wide, centred.
    EXPECT_EQ(rows[0]->UiBounds(), (Rect{-145, 960 - 10 - 50, 280, 50}));
    EXPECT_EQ(rows[2]->UiBounds(), (Rect{-145, 960 - 10 - 50 - 4 - 70, 280, 70}));
    EXPECT_EQ(list.size().y, 10 + 50 + 4 + 70 + 20);

    rows[1]->gameObject().SetActive(true);
    // The row now keeps its own width and is centred in the padded area, x -145 to 135, whose
    // middle is -5.
    stack.controlChildWidth = false;
    rows[1]->SetSizeDelta({100, 30});
    ui.Layout();
    EXPECT_EQ(rows[1]->UiBounds(), (Rect{-50 - 5, 960 - 10 - 50 - 4 - 30, 100, 30}));
    EXPECT_EQ(list.size().y, 10 + 50 + 4 + 30 + 4 + 70 + 20);
}

TEST_F(LayoutTest, PictureKeepingItsProportionsIsFittedAndCentred) {
    struct WidePainter : RecordingPainter {
        // Fitting 200 x 100 into the 100 x 100 box halves it to 100 x 50, leaving 25 above and
        // below.
        std::optional<Vec2> SpriteSize(std::string_view) override { return Vec2{200, 100}; }
    } painter;
    Image& image = Panel("Logo", {0, 0}, {100, 100});
    image.SetSprite("logo");
    image.SetPreserveAspect(true);
    ui.Paint(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].what, "sprite:logo");
    EXPECT_EQ(painter.calls[0].corners[0], Vec2(-50, -25));
    EXPECT_EQ(painter.calls[0].corners[2], Vec2(50, 25));
}

} // namespace
