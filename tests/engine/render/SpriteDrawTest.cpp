/*
 * Builds small scenes, renders them with Frame() and reads pixels back to pin down where, in which
 * colours and in which order sprites are painted. At() takes a world point under the default view,
 * where a unit is 30 pixels and y points up; frame.At() takes a pixel, with y running down from
 * the top. An Image shows one moment, so each change to the scene needs a new Frame() before it
 * can be checked. Some tests also read the sprite cache's counters, to check when textures are
 * made, reused and dropped.
 */
#include "RenderFixture.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

using namespace engine;
using render_testing::kGreen;
using render_testing::kRed;
using render_testing::Near;
using render_testing::RenderTest;

namespace {
// Left half red, right half green.
const std::string kHalves = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                            "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                            "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#00ff00\"/></svg>";
} // namespace

TEST_F(RenderTest, TintedSpriteCoversItsWorldSquareAndNothingElse) {
    MakeSprite("red", {1, 2, 0}, {1, 0, 0, 1});
    Image frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    EXPECT_EQ(At(frame, {1, 2}), kRed);
    EXPECT_EQ(At(frame, {0.6f, 1.6f}), kRed);
    EXPECT_EQ(At(frame, {1.4f, 2.4f}), kRed);
    // The square spans 0.5 to 1.5 in x and 1.5 to 2.5 in y, so 1.7 and 2.7 lie just outside it
    // while the points above lie just inside.
    EXPECT_EQ(At(frame, {1.7f, 2}), kBackground);
    EXPECT_EQ(At(frame, {1, 2.7f}), kBackground);
    EXPECT_EQ(At(frame, {0, 0}), kBackground);
    // One world unit is 30 pixels: the square and nothing more is painted.
    int painted = CountNot(frame, kBackground);
    // Exactly 30 x 30 would be 900 pixels; one pixel more or less on each side is allowed, so 841
    // to 961.
    EXPECT_GE(painted, 29 * 29);
    EXPECT_LE(painted, 31 * 31);
}

TEST_F(RenderTest, TintAlphaBlendsOverWhatIsBelow) {
    MakeSprite("half", {0, 0, 0}, {1, 0, 0, 0.5f});
    Image frame = Frame();
    // Half of red's 255 is 127.5, hence a near match and not an equal one. The blue of 64 is the
    // half of the background that shows through.
    EXPECT_TRUE(Near(At(frame, {0, 0}), {128, 0, 64, 255})) << ::testing::PrintToString(At(frame, {0, 0}));
}

TEST_F(RenderTest, CameraDecidesWhereTheWorldLands) {
    struct Case {
        Vec2 cameraAt;
        // Half the height of the view in world units: 384 pixels over 2 x 6.4 units make 30 pixels
        // a unit, and 3.2 makes 60.
        float orthographicSize;
        Vec2 spriteAt;
        // Counted from the frame's centre at 108, 192. World y points up and pixel rows run down,
        // so a sprite at -2, -3 lands 60 pixels to the left and 90 below.
        std::pair<int, int> expectedPixel;
    } cases[] = {
        {{0, 0}, 6.4f, {0, 0}, {108, 192}},
        {{1, 2}, 6.4f, {1, 2}, {108, 192}},
        {{0, 0}, 6.4f, {-2, -3}, {108 - 60, 192 + 90}},
        {{0, 0}, 3.2f, {1, 1}, {108 + 60, 192 - 60}}, // half the view: twice the pixels per unit
    };
    auto& camera = engine->world().CreateObject("camera").AddComponent<Camera>();
    // Small enough to test the place closely: 6 pixels wide at 30 a unit, 12 at 60.
    auto& sprite = MakeSprite("s", {}, {1, 0, 0, 1}, {0.2f, 0.2f});
    for (const Case& c : cases) {
        camera.transform().SetPosition({c.cameraAt.x, c.cameraAt.y, 0});
        camera.orthographicSize = c.orthographicSize;
        sprite.transform().SetPosition({c.spriteAt.x, c.spriteAt.y, 0});
        Image frame = Frame();
        auto [x, y] = c.expectedPixel;
        EXPECT_EQ(frame.At(x, y), kRed) << "sprite at " << c.spriteAt.x << "," << c.spriteAt.y;
        // The sprite reaches at most 6 pixels from its centre, so 12 to the side must be empty in
        // each row.
        EXPECT_EQ(frame.At(x + 12, y), kBackground);
    }
}

TEST_F(RenderTest, RotationAndScaleTurnTheSpriteWithItsObject) {
    // A 2 x 0.5 bar turned a quarter: it now stands upright.
    auto& bar = MakeSprite("bar", {0, 0, 0}, {0, 1, 0, 1}, {2, 0.5f});
    bar.transform().SetLocalRotation(90);
    Image frame = Frame();
    // Upright, the bar reaches 1 unit up and 0.25 to the side, so the same distance of 0.8 is
    // inside on one axis and outside on the other.
    EXPECT_EQ(At(frame, {0, 0.8f}), kGreen);
    EXPECT_EQ(At(frame, {0.8f, 0}), kBackground);

    // A parent's scale grows it.
    bar.transform().SetLocalRotation(0);
    auto& parent = engine->world().CreateObject("parent");
    parent.transform().SetLocalScale({2, 2, 1});
    // With false the bar keeps its local values, so the parent's scale of 2 acts on them: 2 x 0.5
    // becomes 4 x 1. It then reaches 2 in x and 0.5 in y, which puts 1.8 and 0.4 inside and 2.2
    // outside.
    bar.transform().SetParent(&parent.transform(), false);
    frame = Frame();
    EXPECT_EQ(At(frame, {1.8f, 0}), kGreen);
    EXPECT_EQ(At(frame, {0, 0.4f}), kGreen);
    EXPECT_EQ(At(frame, {2.2f, 0}), kBackground);
}

TEST_F(RenderTest, FlipMirrorsThePicture) {
    WriteArt("halves", kHalves);
    auto& sprite = MakeSprite("halves", {}, Color::White(), {2, 2});
    // The picture is chosen by this field, not by the name given to MakeSprite. The white tint
    // leaves its colours as they are.
    sprite.sprite = "halves";
    Image frame = Frame();
    EXPECT_EQ(At(frame, {-0.5f, 0}), kRed);
    EXPECT_EQ(At(frame, {0.5f, 0}), kGreen);
    sprite.flipX = true;
    frame = Frame();
    EXPECT_EQ(At(frame, {-0.5f, 0}), kGreen);
    EXPECT_EQ(At(frame, {0.5f, 0}), kRed);
}

TEST_F(RenderTest, SortingDecidesWhichSpriteIsOnTop) {
    // Sprite a is green at x 0 and sprite b is red at x 0.5, so they overlap from 0 to 0.5. The
    // rows show the order of the tests: layer first, then order within the layer, then z, and last
    // the order of creation, where b, made second, wins.
    struct Case {
        const char* what;
        std::string layerA;
        int orderA;
        float zA;
        std::string layerB;
        int orderB;
        float zB;
        bool aOnTop;
    } cases[] = {
        {"higher order wins", "Default", 1, 0, "Default", 0, 0, true},
        {"lower order loses", "Default", -1, 0, "Default", 0, 0, false},
        {"front layer beats any order", "Chips", -5, 0, "Default", 100, 0, true},
        {"back layer loses", "Background", 5, 0, "Chips", 0, 0, false},
        {"same place: nearer z on top", "Default", 0, -1, "Default", 0, 1, true},
        {"all equal: the later one on top", "Default", 0, 0, "Default", 0, 0, false},
    };
    // Listed from back to front, which is why "Chips" at order -5 still covers "Default" at 100.
    graphics().sortingLayers().Set({"Background", "Default", "Chips", "UI"});
    for (const Case& c : cases) {
        auto& a = MakeSprite("a", {0, 0, c.zA}, {0, 1, 0, 1});
        auto& b = MakeSprite("b", {0.5f, 0, c.zB}, {1, 0, 0, 1});
        a.sortingLayer = c.layerA;
        a.sortingOrder = c.orderA;
        b.sortingLayer = c.layerB;
        b.sortingOrder = c.orderB;
        Image frame = Frame();
        // The middle of the overlap, the one probe whose colour depends on the sorting.
        EXPECT_EQ(At(frame, {0.25f, 0}), c.aOnTop ? kGreen : kRed) << c.what;
        EXPECT_EQ(At(frame, {-0.25f, 0}), kGreen) << c.what; // only a covers this
        EXPECT_EQ(At(frame, {0.75f, 0}), kRed) << c.what;    // only b covers this
        // Each row makes its own pair; one left behind would cover the same pixels in the next
        // row.
        engine->world().Destroy(a.gameObject());
        engine->world().Destroy(b.gameObject());
    }
}

TEST_F(RenderTest, HiddenDisabledAndDestroyedSpritesAreNotDrawn) {
    auto& sprite = MakeSprite("s", {}, {1, 0, 0, 1});
    EXPECT_EQ(At(Frame(), {0, 0}), kRed);
    // The object's active state and the component's enabled state are separate switches. Each is
    // set back before the other is tried, so an empty frame can have only one cause.
    sprite.gameObject().SetActive(false);
    EXPECT_EQ(At(Frame(), {0, 0}), kBackground);
    sprite.gameObject().SetActive(true);
    sprite.SetEnabled(false);
    EXPECT_EQ(At(Frame(), {0, 0}), kBackground);
    sprite.SetEnabled(true);
    EXPECT_EQ(At(Frame(), {0, 0}), kRed);
    engine->world().Destroy(sprite.gameObject());
    EXPECT_EQ(At(Frame(), {0, 0}), kBackground);
    // A destroyed sprite must also leave the list of sprites, not merely stay unpainted. The
    // reference to it must not be used from here on.
    EXPECT_EQ(graphics().spriteCount(), 0u);
}

TEST_F(RenderTest, WithoutExplicitSizeTheArtGivesTheSize) {
    // 200 x 100 art units at 100 per world unit: 2 x 1.
    auto& sprite = MakeSprite("bar", {}, {1, 0, 0, 1}, {0, 0});
    sprite.sprite = "bar";
    Image frame = Frame();
    // 2 x 1 about the origin reaches 1 in x and 0.5 in y, so 0.9 and 0.4 are inside, 1.1 and 0.6
    // outside.
    EXPECT_EQ(At(frame, {0.9f, 0}), kRed);
    EXPECT_EQ(At(frame, {0, 0.4f}), kRed);
    EXPECT_EQ(At(frame, {1.1f, 0}), kBackground);
    EXPECT_EQ(At(frame, {0, 0.6f}), kBackground);
}

namespace {
// Quadrants of one picture: red top-left, green top-right, blue bottom-left, white bottom-right.
const std::string kQuadrants = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                               "<rect x=\"0\" y=\"0\" width=\"50\" height=\"50\" fill=\"#ff0000\"/>"
                               "<rect x=\"50\" y=\"0\" width=\"50\" height=\"50\" fill=\"#00ff00\"/>"
                               "<rect x=\"0\" y=\"50\" width=\"50\" height=\"50\" fill=\"#0000ff\"/>"
                               "<rect x=\"50\" y=\"50\" width=\"50\" height=\"50\" fill=\"#ffffff\"/></svg>";
constexpr Image::Pixel kBlue{0, 0, 255, 255};
constexpr Image::Pixel kWhite{255, 255, 255, 255};
} // namespace

TEST_F(RenderTest, QuarterTurnsAndFlipsPutEachQuadrantInItsPlace) {
    // Where the picture's red, green, blue and white quadrants land: top-left, top-right,
    // bottom-left, bottom-right of the drawn square.
    struct Case {
        // Counter-clockwise and free to leave 0 to 360: -90 expects the same corners as 270, and
        // 450 the same as 90.
        float degrees;
        // The mirror comes before the turn. At 90 degrees the mirrored picture has red over blue
        // on its right side, and that side becomes the top row: red, blue. Turning first and
        // mirroring after would put white, green there.
        bool flipX;
        Image::Pixel topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0, false, kRed, kGreen, kBlue, kWhite},
        {90, false, kGreen, kWhite, kRed, kBlue}, // counter-clockwise: the right side goes up
        {180, false, kWhite, kBlue, kGreen, kRed},
        {270, false, kBlue, kRed, kWhite, kGreen},
        {-90, false, kBlue, kRed, kWhite, kGreen},
        {450, false, kGreen, kWhite, kRed, kBlue},
        {0, true, kGreen, kRed, kWhite, kBlue},
        {90, true, kRed, kBlue, kGreen, kWhite}, // mirrored, then turned
    };
    WriteArt("quadrants", kQuadrants);
    // At 2 x 2 about the origin each quadrant is one unit wide, so the points at 0.5 lie in their
    // middles, away from the seams.
    auto& sprite = MakeSprite("q", {}, Color::White(), {2, 2});
    sprite.sprite = "quadrants";
    for (const Case& c : cases) {
        sprite.transform().SetLocalRotation(c.degrees);
        sprite.flipX = c.flipX;
        Image frame = Frame();
        EXPECT_EQ(At(frame, {-0.5f, 0.5f}), c.topLeft) << c.degrees << (c.flipX ? " flipped" : "");
        EXPECT_EQ(At(frame, {0.5f, 0.5f}), c.topRight) << c.degrees << (c.flipX ? " flipped" : "");
        EXPECT_EQ(At(frame, {-0.5f, -0.5f}), c.bottomLeft) << c.degrees << (c.flipX ? " flipped" : "");
        EXPECT_EQ(At(frame, {0.5f, -0.5f}), c.bottomRight) << c.degrees << (c.flipX ? " flipped" : "");
    }
}

TEST_F(RenderTest, AnyOtherTurnIsTurnedByTheCopy) {
    // A 2 x 0.5 bar at 45 degrees: along its diagonal, not along the axes.
    auto& bar = MakeSprite("bar", {0, 0, 0}, {0, 1, 0, 1}, {2, 0.5f});
    bar.transform().SetLocalRotation(45);
    Image frame = Frame();
    EXPECT_EQ(At(frame, {0.5f, 0.5f}), kGreen);
    EXPECT_EQ(At(frame, {-0.5f, -0.5f}), kGreen);
    // This point lies 0.57 from the bar's long axis, beyond its half thickness of 0.25. The points
    // on the diagonal are 0.71 along that axis, within its half length of 1.
    EXPECT_EQ(At(frame, {0.8f, 0}), kBackground);
    EXPECT_EQ(At(frame, {0, 0.8f}), kBackground);
}

TEST_F(RenderTest, PartOfAMirroredPictureIsThatPartMirrored) {
    WriteArt("halves", kHalves);
    for (Flip flip : {Flip::None, Flip::Horizontal}) {
        // The uv part is the left half of the art, the red one. It is picked before mirroring, so
        // a flip must still show red; picking it from the mirrored picture would show green.
        graphics().AddOverlay(0, [flip](Renderer& r) {
            r.DrawSprite("halves", {0, 0, 540, 960}, {.flip = flip, .uv = {0, 0, 0.5f, 1}});
        });
        Image frame = Frame();
        EXPECT_EQ(frame.At(10, 10), kRed) << int(flip);
        EXPECT_EQ(frame.At(95, 180), kRed) << int(flip);
        // 540 x 960 design units are 108 x 192 pixels at 5 units a pixel, so column 115 is past
        // the right edge and column 95 inside it.
        EXPECT_EQ(frame.At(115, 10), kBackground) << int(flip);
    }
}

TEST_F(RenderTest, WhatIsNotSeenMakesNoTextures) {
    // The view reaches only 3.6 units to either side, so x 100 is far out of sight.
    MakeSprite("far", {100, 0, 0}, {1, 0, 0, 1});
    // In view, but with an alpha of 0 it would change no pixel.
    MakeSprite("clear", {0, 0, 0}, {1, 0, 0, 0});
    // The frame has to come before the counters are read, since it is drawing that would make the
    // textures.
    EXPECT_EQ(CountNot(Frame(), kBackground), 0);
    EXPECT_EQ(renderer().sprites().textureCount(), 0u);
    EXPECT_EQ(renderer().sprites().rasterisations(), 0);
}

TEST_F(RenderTest, LooksNotDrawnForAWhileGoAndComeBackTheSame) {
    WriteArt("quadrants", kQuadrants);
    // Tint, quarter turn and unequal sides of 39 and 51 pixels all shape this look, so a rebuild
    // that lost any of them would give another picture.
    auto& sprite = MakeSprite("q", {0.3f, 0.2f, 0}, {1, 0.5f, 1, 1}, {1.3f, 1.7f});
    sprite.sprite = "quadrants";
    sprite.transform().SetLocalRotation(90);
    const Image first = Frame();
    EXPECT_GT(renderer().sprites().textureCount(), 0u);
    sprite.SetEnabled(false);
    // While the sprite is disabled nothing asks for its look, so it ages with each step; the loop
    // goes past kKeepFrames before the cache is checked.
    for (int64_t i = 0; i < SpriteCache::kKeepFrames + 31; ++i)
        engine->StepFixed();
    EXPECT_EQ(renderer().sprites().textureCount(), 0u);
    // The raster is gone as well as the texture, so the next draw has to start again from the art,
    // and its frame must match the first byte for byte.
    EXPECT_EQ(renderer().sprites().rasterCount(), 0u);
    sprite.SetEnabled(true);
    const Image again = Frame();
    EXPECT_EQ(again.rgba, first.rgba);
}

namespace {
// The painted pixels' bounds: x, y, width, height (all zero when nothing is painted).
std::array<int, 4> PaintedBox(const Image& frame, Image::Pixel background) {
    // The minimums start past the far edge and the maximums before the near one, so the first
    // painted pixel sets all four. A maximum still at -1 afterwards means that nothing was
    // painted.
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!(frame.At(x, y) == background))
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return {0, 0, 0, 0};
    // Both ends are painted pixels, hence the + 1: columns 94 to 121 are 28 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
} // namespace

TEST_F(RenderTest, OpaquePicturesAreCopiedWholeWhereverTheyLand) {
    // Left half red, right half green, fully opaque: copied without blending. Sizes and places
    // that put its rows on 16-byte boundaries and ones that do not must all paint every pixel.
    WriteArt("halves", kHalves);
    auto& sprite = MakeSprite("halves", {}, Color::White());
    sprite.sprite = "halves";
    for (int side : {28, 32, 36})
        for (int shift = 0; shift < 4; ++shift) {
            // Dividing by the 30 pixels of a unit gives exact pixel sizes and shifts. At 4 bytes a
            // pixel, shifts of 0 to 3 move the start of a row by 0, 4, 8 and 12 bytes, which
            // covers the places within 16 bytes.
            sprite.size = {float(side) / 30, float(side) / 30};
            sprite.transform().SetPosition({float(shift) / 30, 0, 0});
            const Image frame = Frame();
            const auto [x, y, w, h] = PaintedBox(frame, kBackground);
            SCOPED_TRACE(::testing::Message() << side << " px at +" << shift);
            EXPECT_EQ(w, side);
            EXPECT_EQ(h, side);
            // The box alone would not show a hole inside it; the count does, for instance 1024
            // pixels for a side of 32.
            EXPECT_EQ(CountNot(frame, kBackground), side * side);
            for (int row = y; row < y + h; ++row) {
                // The first and last pixel of a row are where a copy of its start or tail would go
                // wrong. ASSERT stops at the first bad row instead of reporting each one.
                ASSERT_EQ(frame.At(x, row), kRed) << "row " << row;
                ASSERT_EQ(frame.At(x + w - 1, row), kGreen) << "row " << row;
            }
        }
}

TEST_F(RenderTest, AnAnimatedSizeReusesAFewTexturesAndStaysCentred) {
    // The parent grows the sprite from 24 to 48 pixels over a second, its centre between pixels.
    AnimationClip grow;
    grow.name = "Grow";
    grow.length = 1;
    AnimationTrack scale;
    scale.property = AnimProperty::Scale;
    // From 0.8 x 30 = 24 pixels at the start to 1.6 x 30 = 48 at one second. The single value in a
    // key drives both axes, as width and height are checked against the same size below.
    scale.keys = {{0, {0.8f}}, {1, {1.6f}}};
    grow.tracks.push_back(scale);
    auto& parent = engine->world().CreateObject("parent");
    // Half a pixel in each direction, so the centre never falls on a whole pixel.
    parent.transform().SetPosition({0.5f / 30, 0.5f / 30, 0});
    auto& animator = parent.AddComponent<Animator>();
    animator.AddClip(std::make_shared<const AnimationClip>(grow));
    auto& sprite = MakeSprite("square", {}, {1, 0, 0, 1});
    sprite.transform().SetParent(&parent.transform(), false);
    animator.Play("Grow");
    // The half pixel up in the world is a half pixel less in the frame, because its rows run down:
    // 108.5 and 191.5.
    const float cx = kWidth / 2 + 0.5f, cy = kHeight / 2 - 0.5f;
    int frames = 0;
    std::set<std::pair<int, int>> sizes; // each its own texture
    // The second condition ends the loop if the clip never finishes.
    while (animator.IsPlaying() && frames < 120) {
        const float exact = 30 * parent.transform().localScale().x;
        const Image frame = Frame();
        ++frames;
        const auto [x, y, w, h] = PaintedBox(frame, kBackground);
        sizes.emplace(w, h);
        SCOPED_TRACE(::testing::Message() << "frame " << frames << ", exactly " << exact << " px");
        // Within 5 % of its size, about the same centre.
        EXPECT_LE(std::abs(float(w) - exact), 0.05f * exact + 1);
        // The slack grows with the size: 2.2 pixels at 24, 3.4 at 48.
        EXPECT_LE(std::abs(float(h) - exact), 0.05f * exact + 1);
        EXPECT_LE(std::abs(float(x) + float(w) / 2 - cx), 1);
        EXPECT_LE(std::abs(float(y) + float(h) / 2 - cy), 1);
    }
    // Guards the checks in the loop: an animation that ended at once would pass them without
    // having tested anything.
    EXPECT_GT(frames, 50);
    // Every whole size from 24 to 48 would be 25 textures.
    EXPECT_LE(sizes.size(), 14u);
    // Still again: the exact size.
    const Image still = Frame();
    // The approximate sizes allowed while it grows must not remain once it rests: 48 x 48 is 2304
    // pixels exactly.
    EXPECT_EQ(CountNot(still, kBackground), 48 * 48);
}
