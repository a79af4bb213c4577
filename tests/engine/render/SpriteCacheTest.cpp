/*
 * Asks the renderer's sprite cache for art at chosen looks and checks the textures, the number of
 * rasterisations and the log. A look is a size plus options such as quarter turns: looks of nearby
 * sizes share one raster, while each look has a texture of its own. Art that is missing, misnamed,
 * without a size or no regular file must give no texture and an error in the log. The fixture's
 * own art is used for this, except in two tests that read the game's art folder.
 */
#include "RenderFixture.h"

#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <sys/stat.h>

using namespace engine;
using render_testing::RenderTest;

TEST_F(RenderTest, SvgIsRasterisedOncePerStepAndEachLookMadeOnce) {
    SpriteCache& cache = renderer().sprites();
    const Texture* first = cache.Get("square", {.width = 30, .height = 30});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 30);
    EXPECT_EQ(cache.rasterisations(), 1);
    // The same look is the same texture; a size of the same step is a new look from the same raster.
    EXPECT_EQ(cache.Get("square", {.width = 30, .height = 30}), first);
    const Texture* near = cache.Get("square", {.width = 31, .height = 29});
    ASSERT_NE(near, nullptr);
    EXPECT_NE(near, first);
    EXPECT_EQ(near->width(), 31);
    EXPECT_EQ(near->height(), 29);
    EXPECT_EQ(cache.rasterisations(), 1);
    // A much larger size is rasterised anew, sharp.
    const Texture* large = cache.Get("square", {.width = 300, .height = 300});
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->width(), 300);
    EXPECT_EQ(cache.rasterisations(), 2);
    // The larger raster must not push out the smaller look: the old pointer comes back and the
    // count stays at 2.
    EXPECT_EQ(cache.Get("square", {.width = 30, .height = 30}), first);
    EXPECT_EQ(cache.rasterisations(), 2);
    // An empty size has no pixels to make, so the answer is null and not an empty texture.
    EXPECT_EQ(cache.Get("square", {.width = 0, .height = 30}), nullptr);
}

TEST_F(RenderTest, SpritesDrawnEveryFrameRasteriseOnlyOnce) {
    // The three objects differ only in name and x, so fifteen draws over five frames come down to
    // one raster.
    for (int i = 0; i < 3; ++i)
        MakeSprite("s" + std::to_string(i), {float(i) - 1, 0, 0}, {1, 0, 0, 1});
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(renderer().sprites().rasterisations(), 1);
}

TEST_F(RenderTest, LookHasThePixelsAskedForWhateverTheArtsProportions) {
    // The art is 200 x 100, while the rows ask for 10:1, 1:5 and 4:1. In the turned row the size
    // is that of the result after the turn: 40 x 10 stays 40 x 10 and does not become 10 x 40.
    struct Case {
        SpriteLook look;
        int width, height;
    } cases[] = {
        {{.width = 100, .height = 10}, 100, 10},
        {{.width = 20, .height = 100}, 20, 100},
        {{.width = 40, .height = 10, .quarterTurns = 1}, 40, 10},
    };
    for (const Case& c : cases) {
        const Texture* t = renderer().sprites().Get("bar", c.look);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), c.width);
        EXPECT_EQ(t->height(), c.height);
    }
}

TEST_F(RenderTest, MissingOrBrokenArtIsReportedOnceAndDrawsNothing) {
    testing_support::LogCapture log;
    // Neither width, height nor viewBox is given, so there is no natural size to work from.
    WriteArt("nosize", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>");
    EXPECT_FALSE(renderer().DrawSprite("nothing", {0, 0, 100, 100}));
    EXPECT_FALSE(renderer().DrawSprite("nothing", {0, 0, 100, 100}));
    EXPECT_FALSE(renderer().DrawSprite("nosize", {0, 0, 100, 100}));
    // The path leads back into the art folder, so the refusal has to come from the name itself and
    // not from a missing file.
    EXPECT_FALSE(renderer().DrawSprite("../Art/square", {0, 0, 100, 100}));
    EXPECT_FALSE(renderer().SpriteSize("nothing").has_value());
    int reports = 0;
    for (auto& line : log.Lines())
        reports += line.text.find("\"nothing\"") != std::string::npos ? 1 : 0;
    // "nothing" was asked for three times, twice to draw and once for its size, and is logged
    // once.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.Contains("declares no size", LogLevel::Error));
    EXPECT_TRUE(log.Contains("is no art name", LogLevel::Error));
}

TEST_F(RenderTest, GameArtHasSizesAndRasterises) {
    // The game's own art folder, not the test's.
    SpriteCache cache(renderer().device(), std::filesystem::path(TESSAL_RESOURCE_DIR) / "Art");
    for (const char* name : {"chip", "tile", "background", "logo"}) {
        auto size = cache.NaturalSize(name);
        ASSERT_TRUE(size.has_value()) << name;
        // Sizes are cut to whole pixels: the chip's 70 units give 70 / 4 = 17.
        EXPECT_NE(cache.Get(name, {.width = int(size->x / 4), .height = int(size->y / 4)}), nullptr) << name;
    }
    EXPECT_EQ(cache.NaturalSize("chip"), (Vec2{70, 70})); // one slot at 100 art units per world unit
}

TEST_F(RenderTest, GameBackgroundShowsItsGradient) {
    // SDL_image's SVG reader takes unitless gradient coordinates as pixels: the art must use
    // percentages, or the sky comes out as one flat colour.
    std::filesystem::copy_file(std::filesystem::path(TESSAL_RESOURCE_DIR) / "Art" / "background.svg",
                               root / "Art" / "background.svg");
    graphics().AddOverlay(0, [](Renderer& r) { r.DrawSprite("background", {0, 0, 1080, 1920}); });
    Image frame = Frame();
    Image::Pixel top = frame.At(kWidth / 2, 4), low = frame.At(kWidth / 2, 270);
    // A flat colour would give a difference of 0 in the red channel.
    EXPECT_GT(std::abs(int(low.r) - int(top.r)), 100)
        << ::testing::PrintToString(top) << " " << ::testing::PrintToString(low);
}

// One row per thing that can stand in place of an art file: nothing is drawn, the game never
// waits on it, and the log names the file and what it is.
struct BadArt {
    const char* name;
    const char* file;
    void (*make)(const std::filesystem::path& file);
    const char* logged;
};

// Every file has the stem "pipe", so one DrawSprite("pipe") reaches each row. Opening a pipe that
// has no writer blocks, and /dev/zero never ends, so the kind of file must be known before it is
// read.
const BadArt kBadArts[] = {
    {"NamedPipeSvg", "pipe.svg",
     [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "named pipe"},
    {"NamedPipePng", "pipe.png",
     [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "named pipe"},
    {"FolderSvg", "pipe.svg", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
     "folder"},
    {"LinkToEndlessDevice", "pipe.svg",
     [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }, "device"},
};

class BadArtTest : public RenderTest, public testing::WithParamInterface<BadArt> {};

TEST_P(BadArtTest, IsRefusedWithALineNamingIt) {
    // Declared first so that it spans the draw, which is where a blocking read would hang.
    testing_support::Deadline deadline;
    const std::filesystem::path file = root / "Art" / GetParam().file;
    GetParam().make(file);
    if (HasFatalFailure()) return;
    testing_support::LogCapture log;
    EXPECT_FALSE(renderer().DrawSprite("pipe", {0, 0, 100, 100}));
    // The first row expects the full path ending in pipe.svg, then ": it is a named pipe".
    EXPECT_TRUE(log.Contains(file.string() + ": it is a " + GetParam().logged, LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfArt, BadArtTest, testing::ValuesIn(kBadArts), testing_support::ByName{});

TEST_F(RenderTest, PngArtLoads) {
    Image image;
    image.width = 4;
    image.height = 2;
    image.rgba.assign(4 * 2 * 4, 255);
    ASSERT_TRUE(SavePng(image, root / "Art" / "dot.png"));
    // One pixel of a PNG counts as one art unit: 4 x 2 pixels give a size of 4 x 2.
    EXPECT_EQ(renderer().SpriteSize("dot"), (Vec2{4, 2}));
}
