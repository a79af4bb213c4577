/*
 * These tests check the operations on in-memory ARGB images: resampling, quarter turns with flips,
 * tinting and the opacity test. Each builds a tiny image whose result can be worked out by hand
 * and compares packed 0xAARRGGBB values.
 */
#include "engine/render/Pixels.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

Pixels Filled(int w, int h, uint32_t argb) {
    Pixels p(w, h);
    p.argb.assign(p.argb.size(), argb);
    return p;
}

int Channel(uint32_t p, int shift) {
    return int((p >> shift) & 0xff);
}

} // namespace

TEST(Pixels, ResamplingKeepsAFlatColourFlatAtAnySize) {
    // The sizes cover shrinking, enlarging and, with 8 x 4 to 3 x 5, both at once on different
    // axes.
    struct Case {
        int fromW, fromH, toW, toH;
    } cases[] = {{10, 10, 3, 3}, {10, 10, 7, 7}, {3, 3, 10, 10}, {8, 4, 3, 5}, {48, 48, 41, 40}};
    const uint32_t colour = 0xff336699;
    for (const Case& c : cases) {
        Pixels out = Resampled(Filled(c.fromW, c.fromH, colour), c.toW, c.toH);
        ASSERT_EQ(out.width, c.toW);
        ASSERT_EQ(out.height, c.toH);
        for (uint32_t p : out.argb)
            ASSERT_EQ(p, colour) << c.fromW << "x" << c.fromH << " -> " << c.toW << "x" << c.toH;
    }
}

TEST(Pixels, ShrinkingAveragesTheAreaAndEdgesKeepTheirColour) {
    // Black and white side by side make grey.
    Pixels pair(2, 1);
    pair.argb = {0xff000000, 0xffffffff};
    const uint32_t grey = Resampled(pair, 1, 1).argb[0];
    // The mean of 0 and 255 is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(Channel(grey, 16), 128, 1);
    // A white square on transparent: where it is partly covered it is fainter, never darker.
    Pixels square(12, 12);
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            square.at(x, y) = 0xffffffff;
    int partial = 0;
    // Each output pixel spans 2.4 source pixels. The second covers 2.4..4.8 and the square starts
    // at 3, so it is covered for 1.8 / 2.4 = 75% of its width. Such edges may lose alpha but must
    // stay pure white.
    for (uint32_t p : Resampled(square, 5, 5).argb) {
        if (p >> 24 == 0) continue;
        partial += p >> 24 < 255 ? 1 : 0;
        EXPECT_EQ(p & 0xffffff, 0xffffffu) << std::hex << p;
    }
    EXPECT_GT(partial, 0);
}

TEST(Pixels, TurnsAndFlipsMoveEachCornerWhereADrawingWould) {
    // 2 x 1: left pixel A, right pixel B.
    const uint32_t A = 0xff0000aa, B = 0xff0000bb;
    Pixels pair(2, 1);
    pair.argb = {A, B};
    struct Case {
        int turns;
        bool flipX, flipY;
        int width, height;
        std::vector<uint32_t> rows; // top row first
    } cases[] = {
        {0, false, false, 2, 1, {A, B}},
        {1, false, false, 1, 2, {B, A}}, // a quarter counter-clockwise: the
                                         // right end goes up
        {2, false, false, 2, 1, {B, A}},
        {3, false, false, 1, 2, {A, B}},
        {-1, false, false, 1, 2, {A, B}},
        {0, true, false, 2, 1, {B, A}},
        {1, true, false, 1, 2, {A, B}}, // mirrored first, then turned
        {0, false, true, 2, 1, {A, B}},
    };
    // With one turn and flipX, the pair becomes B, A and the turn then lifts the right end, giving
    // A over B; turning first would give B over A. A turn of -1 must equal 3.
    for (const Case& c : cases) {
        Pixels out = Turned(pair, c.turns, c.flipX, c.flipY);
        EXPECT_EQ(out.width, c.width) << c.turns << c.flipX << c.flipY;
        EXPECT_EQ(out.height, c.height) << c.turns << c.flipX << c.flipY;
        EXPECT_EQ(out.argb, c.rows) << c.turns << c.flipX << c.flipY;
    }
}

TEST(Pixels, TintMultipliesColourAndKeepsAlpha) {
    Pixels p(1, 1);
    p.argb = {0x80ff8040};
    Tint(p, 255, 128, 0);
    // Each channel is multiplied by its factor over 255: ff stays ff, 0x80 times 128 / 255 is
    // about 64 or 0x40, and the last becomes 0. Alpha stays 0x80.
    EXPECT_EQ(p.argb[0], 0x80ff4000u);
    EXPECT_TRUE(IsOpaque(Filled(3, 2, 0xff123456)));
    EXPECT_FALSE(IsOpaque(p));
}
