#include "BombTestKit.h"

#include "core/base/Utils.h"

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
    [](const auto& info) { return std::string(info.param.name); });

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
