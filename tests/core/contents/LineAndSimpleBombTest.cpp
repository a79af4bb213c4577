#include "BombTestKit.h"

#include "core/base/Utils.h"
#include "core/contents/LineExplosionEffect.h"
#include "core/presentation/IEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/ScreenMapping.h"
#include "support/ParamName.h"

#include <filesystem>

namespace bombs_test {
namespace {

struct BlastCase {
    const char* name;
    std::vector<std::string> board;
    int2 bomb;
    std::vector<std::string> destroyed;
};

void PrintTo(const BlastCase& c, std::ostream* os) {
    *os << c.name;
}

class BlastTable : public BombTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastTable, HitsExactlyTheCellsOfItsShape) {
    const BlastCase& c = GetParam();
    Build(c.board);
    Detonate(c.bomb.x, c.bomb.y);
    EXPECT_EQ(DestroyedMask(), c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, BlastTable,
    ::testing::Values(
        BlastCase{"SimpleBombInACorner",
                  {"SGBY", "GBYR", "RYBG", "BGRY"},
                  {0, 3},
                  {"xx..", "xx..", "....", "...."}},
        BlastCase{"SimpleBombInTheMiddle",
                  {"RGBY", "GSYR", "RYBG", "BGRY"},
                  {1, 2},
                  {"xxx.", "xxx.", "xxx.", "...."}},
        BlastCase{"SimpleBombBesideAHole", {"RG.Y", "GSYR", ".YBG"}, {1, 1}, {"xx..", "xxx.", ".xx."}},
        BlastCase{"VerticalBombReachesBothEnds",
                  {"RGB", "GVY", "BRG", "YBR"},
                  {1, 2},
                  {".x.", ".x.", ".x.", ".x."}},
        // The simple bomb sets off the line bomb beside it, which clears its whole row.
        BlastCase{"ChainThroughTheHitProtocol",
                  {"RGBYRG", "GYSHBY", "BRGYGB"},
                  {2, 1},
                  {".xxx..", "xxxxxx", ".xxx.."}}),
    testing_support::ByName{});

TEST_F(BombTest, LineWaveTravelsOneCellPerStepAndPassesHoles) {
    Build({"RG.HBYR"});
    Detonate(3, 0);
    // The hole at x = 2 does not stop the left line; x = 1 goes off with x = 5 (both two cells away).
    EXPECT_EQ(DestroyedMask(), (std::vector<std::string>{"xx.xxxx"}));
    const int64_t own = FrameOf({3, 0});
    ASSERT_GE(own, 0);
    EXPECT_EQ(FrameOf({1, 0}), FrameOf({5, 0}));
    const int64_t step = FrameOf({5, 0}) - FrameOf({4, 0});
    // 0.06 s at 60 frames a second.
    EXPECT_GE(step, 3);
    EXPECT_LE(step, 4);
    EXPECT_EQ(FrameOf({6, 0}) - FrameOf({5, 0}), step);
    EXPECT_EQ(FrameOf({0, 0}) - FrameOf({1, 0}), step);
    // The cells next to the bomb go off once the bomb's own destruction has begun.
    EXPECT_GT(FrameOf({4, 0}), own);
}

// Near-white pixels of the picture's row through `world`: the beam's core is white and drawn
// above the chips, which are not.
int WhitePixelsAcross(TestWorld& w, const engine::Image& image, engine::Vec3 world) {
    auto& graphics = w.engine().Service<engine::Graphics>();
    const float y = graphics.view().WorldToDesign(world).y * static_cast<float>(image.height) /
                    static_cast<float>(engine::ScreenMapping::kDesignHeight);
    int white = 0;
    for (int x = 0; x < image.width; ++x) {
        const auto p = image.At(x, static_cast<int>(y));
        white += p.r > 235 && p.g > 235 && p.b > 235;
    }
    return white;
}

// The beam shows along the row from the bomb to both edges of the board and no further, while the
// blast runs; then it fades and goes, with every other effect of the blast. The picture stays at
// build-dir/test-data/bombs/line-beam.png for review.
TEST_F(BombTest, ALineBombsBeamsReachTheBoardsEdgesShowAndGo) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{540, 960};
    TestWorld& w = Build({"GBYGBYG", "BGRHGRB", "YBGYBGY"}, o);
    auto& graphics = w.engine().Service<engine::Graphics>();
    w.Frames(1);
    const engine::Vec3 centre = w.At(3, 1).transform().position();
    const int whiteBefore = WhitePixelsAcross(w, *graphics.Capture(), centre);

    auto* bomb = dynamic_cast<IBomb*>(w.At(3, 1).chip().get());
    ASSERT_NE(bomb, nullptr);
    bomb->Explode();
    engine::Ref<LineExplosionEffect> effect;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            const auto found = ILiveContent::GetAll<LineExplosionEffect>();
            if (!found.empty()) effect = found.front();
            return effect && !effect->beams().empty();
        },
        60, "the beam"));
    w.Frames(3);
    ASSERT_EQ(effect->beams().size(), 2u);
    const float scale = w.At(3, 1).transform().lossyScale().x;
    const float half = 0.35f * scale;
    for (const LineExplosionEffect::Beam& beam : effect->beams()) {
        ASSERT_TRUE(beam.object);
        const engine::Vec3 start = beam.object->transform().position();
        EXPECT_NEAR(start.x, centre.x, 1e-3);
        EXPECT_NEAR(start.y, centre.y, 1e-3);
        const float sign = beam.side == Side::Right ? 1.0f : -1.0f;
        const float edge = w.At(beam.side == Side::Right ? 6 : 0, 1).transform().position().x + sign * half;
        EXPECT_NEAR(start.x + sign * beam.reach * scale, edge, 1e-3) << Utils::ToString(beam.side);
    }
    const engine::Image during = *graphics.Capture();
    const std::filesystem::path folder = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "bombs";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(graphics.SaveScreenshot(folder / "line-beam.png"));
    // Across the board's seven cells (about 360 pixels here), not beyond them.
    const int whiteDuring = WhitePixelsAcross(w, during, centre);
    EXPECT_GT(whiteDuring, whiteBefore + 250);
    EXPECT_LT(whiteDuring, 7 * 0.7f * scale * graphics.view().pixelsPerUnit() / 2 + 8);

    ASSERT_TRUE(Finish());
    ASSERT_TRUE(w.StepUntil([&] { return !effect; }, 120, "the beam to go"));
    EXPECT_EQ(WhitePixelsAcross(w, *graphics.Capture(), centre), whiteBefore);
    EXPECT_EQ(ILiveContent::Count<IEffect>(), 0);
}

TEST_F(BombTest, WideLinesHitEveryCellOfTheirBandOnce) {
    Build({"XXXXX", "XXXXX", "XXWXX", "XXXXX", "XXXXX"});
    Detonate(2, 2);
    // Cells two lines reach (the corners of the centre square) are still hit once.
    EXPECT_EQ(HitCounts(), (std::vector<std::string>{"01110", "11111", "11-11", "11111", "01110"}));
}

TEST_F(BombTest, WideRowBombClearsAThreeRowBand) {
    Build({"XXXXX", "XXXXX", "XXwXX", "XXXXX", "XXXXX"});
    Detonate(2, 2);
    EXPECT_EQ(HitCounts(), (std::vector<std::string>{"00000", "11111", "11-11", "11111", "00000"}));
}

TEST_F(BombTest, ExplodeShowsTheBombsOwnPoints) {
    Build({"RGB", "GSY", "BRG"});
    Detonate(1, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().points, 3) << "the bomb's own hit comes first";
    int total = 0;
    for (const Shown& s : shown)
        total += s.points;
    EXPECT_EQ(total, 3 + 8);
}

TEST_F(BombTest, ChipCreatedInThisMatchStepSurvivesTheBlast) {
    Build({"RGBY", "GSHR", "BRGY"});
    world->rule().matchDate = 4;
    world->At(2, 1).chip()->birthDate = 4;
    Detonate(1, 1);
    EXPECT_EQ(FrameOf({2, 1}), -1);
    const std::string board = world->BoardText();
    EXPECT_EQ(std::count(board.begin(), board.end(), 'H'), 1) << board;
}

} // namespace
} // namespace bombs_test
