/*
 * These tests check what overlays paint on top of the world, and how the 1080 x 1920 design area
 * is fitted into an output of another size. Drawing callbacks are registered with Graphics, Frame
 * steps the engine and captures an image, and single pixels are compared with known colours.
 * Rectangles are given in design units but pixels are read in output units, so with the fixture's
 * 216 x 384 output each design coordinate is multiplied by 0.2.
 */
#include "RenderFixture.h"

#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

using namespace engine;
using render_testing::kGreen;
using render_testing::kRed;
using render_testing::RenderTest;

namespace {
constexpr Image::Pixel kBlack{0, 0, 0, 255};
// Spans 490..590 by 910..1010 around the design's middle at (540, 960), which is 20 x 20 pixels
// around the pixel that Centre reads.
constexpr Rect kCentre{490, 910, 100, 100}; // design units around the screen's centre

Image::Pixel Centre(const Image& image) {
    return image.At(image.width / 2, image.height / 2);
}
} // namespace

TEST_F(RenderTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    MakeSprite("world", {0, 0, 0}, {0, 0, 1, 1}, {3, 3});
    // Order 5 is added before order 1 on purpose, so the result shows that the number decides and
    // not the order of adding.
    graphics().AddOverlay(5, [](Renderer& r) { r.FillRect(kCentre, {1, 0, 0, 1}); });
    graphics().AddOverlay(1, [](Renderer& r) { r.FillRect({0, 0, 1080, 1920}, {0, 1, 0, 1}); });
    Image frame = Frame();
    EXPECT_EQ(Centre(frame), kRed);      // order 5 over order 1
    // Pixel (20, 20) is design point (100, 100), outside kCentre, so only the full-screen green
    // covers it.
    EXPECT_EQ(frame.At(20, 20), kGreen); // order 1 over the world and the background
}

TEST_F(RenderTest, OverlayBoundToAnOwnerGoesWithIt) {
    auto& owner = engine->world().CreateObject("canvas");
    // The overlay is tied to the owner's life, so destroying the object must end it without a call
    // to RemoveOverlay.
    auto id = graphics().AddOverlay(0, owner.LifeOf(), [](Renderer& r) {
        r.FillRect(kCentre, {1, 0, 0, 1});
    });
    EXPECT_EQ(Centre(Frame()), kRed);
    engine->world().Destroy(owner);
    EXPECT_EQ(Centre(Frame()), kBackground);
    graphics().RemoveOverlay(id); // already gone: harmless
    auto plain = graphics().AddOverlay(0, [](Renderer& r) { r.FillRect(kCentre, {0, 1, 0, 1}); });
    EXPECT_EQ(Centre(Frame()), kGreen);
    graphics().RemoveOverlay(plain);
    EXPECT_EQ(Centre(Frame()), kBackground);
}

TEST_F(RenderTest, ClipKeepsDrawingInsideAndNests) {
    graphics().AddOverlay(0, [](Renderer& r) {
        r.PushClip({0, 0, 540, 1920});
        r.PushClip({0, 960, 1080, 960}); // narrows to the lower-left quarter
        r.FillRect({0, 0, 1080, 1920}, {1, 0, 0, 1});
        r.PopClip();
        r.PopClip();
        r.PushClip({540, 0, 540, 960}); // left pushed: must not reach the next overlay
    });
    graphics().AddOverlay(1, [](Renderer& r) { r.FillRect({0, 0, 100, 100}, {0, 1, 0, 1}); });
    // The nested clips leave design x 0..540 and y 960..1920, which is pixels 0..108 by 192..384.
    // Pixel (160, 300) lies inside the second clip but outside the first, so it is red if the
    // inner clip replaces the outer instead of narrowing it. Pixel (5, 5) is outside the clip left
    // pushed, so it is green only if that clip was dropped.
    Image frame = Frame();
    EXPECT_EQ(frame.At(50, 300), kRed);
    EXPECT_EQ(frame.At(160, 300), kBackground);
    EXPECT_EQ(frame.At(50, 100), kBackground);
    EXPECT_EQ(frame.At(5, 5), kGreen);
}

TEST_F(RenderTest, WideWindowShowsTheDesignCentredBetweenBars) {
    backend = std::make_unique<HeadlessBackend>(*engine, HeadlessOptions{432, 384});
    // The scale is the smaller of 432 / 1080 = 0.4 and 384 / 1920 = 0.2. The design is then 216
    // pixels wide, and half of the remaining 216 gives the offset of 108.
    ScreenMapping m = renderer().mapping();
    EXPECT_FLOAT_EQ(m.scale, 0.2f);
    EXPECT_EQ(m.offset, (Vec2{108, 0}));
    // A sprite reaching past the design's left edge stays out of the bar.
    MakeSprite("wide", {-3, 0, 0}, {1, 0, 0, 1}, {4, 4});
    // The sprite spans world x -5..-1, which is pixels 66..186, while the design starts at 108.
    // Pixel 100 is therefore under the sprite but in the bar, and 112 is inside both.
    Image frame = Frame();
    ASSERT_EQ(frame.width, 432);
    EXPECT_EQ(frame.At(100, 192), kBlack);
    EXPECT_EQ(frame.At(112, 192), kRed);
    EXPECT_EQ(frame.At(216, 100), kBackground);
    EXPECT_EQ(frame.At(330, 192), kBlack);
}

TEST(ScreenMappingTest, FitsTheDesignIntoAnyOutput) {
    struct Case {
        int w, h;
        float scale;
        Vec2 offset;
    } cases[] = {
        {1080, 1920, 1, {0, 0}},
        {540, 960, 0.5f, {0, 0}},
        {1080, 960, 0.5f, {270, 0}}, // wider: bars left and right
        {540, 1920, 0.5f, {0, 480}}, // taller: bars above and below
    };
    for (const Case& c : cases) {
        ScreenMapping m = ScreenMapping::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(m.offset, c.offset) << c.w << "x" << c.h;
        // Going to the screen and back must return the same point, which ties the two conversions
        // to each other as well as to the scale and offset.
        Vec2 back = m.ScreenToDesign(m.DesignToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
}

TEST_F(RenderTest, TextIsDrawnInItsBoxInItsColours) {
    TextStyle style;
    style.size = 200;
    style.face = FontFace::Bold;
    TextLayout layout =
        LayoutText(engine->Service<Fonts>(), "<color=#ff0000>WW</color>WW", style, {1080, 400});
    // The colour tag splits the text into two runs, one for each colour.
    ASSERT_EQ(layout.runs.size(), 2u);
    // The layout is captured by reference and has to stay alive until the frame is drawn.
    graphics().AddOverlay(0, [&](Renderer& r) { r.DrawText(layout, {0, 100}); });
    Image frame = Frame();
    int red = 0, white = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            Image::Pixel p = frame.At(x, y);
            if (p == kBackground) continue;
            // The box is y 100..500 in design units: 20..100 pixels.
            bool inBox = y >= 20 && y < 100;
            outside += inBox ? 0 : 1;
            // Only exact colours are counted, so blended glyph edges add to neither sum, though
            // they still count as outside if they leave the box.
            red += p == kRed ? 1 : 0;
            white += p == Image::Pixel{255, 255, 255, 255} ? 1 : 0;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    EXPECT_EQ(outside, 0);
    // Red is painted left of white, as written.
    int firstWhite = frame.width, lastRed = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y) == kRed) lastRed = std::max(lastRed, x);
            if (frame.At(x, y) == Image::Pixel{255, 255, 255, 255}) firstWhite = std::min(firstWhite, x);
        }
    EXPECT_LT(lastRed, firstWhite);
}
