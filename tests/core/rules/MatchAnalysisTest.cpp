// The analysis of one slot and the move search over literal boards (see core/rules/TextBoard.h for
// the letters; row 0 is the last line).

#include "core/rules/MatchBoard.h"
#include "core/rules/TextBoard.h"
#include "support/ParamName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;

struct Expected {
    int count = 0;
    bool horizontal = false;
    bool vertical = false;
    bool square = false;
    ItemColor color = ItemColor::Red;
    std::vector<int2> contents;
};

struct AnalysisCase {
    const char* name;
    const char* board;
    int2 at;
    bool squares;
    std::optional<Expected> expected;
};

std::vector<int2> Positions(const MatchBoard& board, const SolutionList& list, const BoardSolution& s) {
    std::vector<int2> out;
    for (uint32_t c : list.Contents(s))
        out.push_back(board.Position(static_cast<int>(c)));
    return out;
}

class Analysis : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(Analysis, FindsTheContentsInOrder) {
    const AnalysisCase& c = GetParam();
    MatchBoard board;
    TextBoard::Parse(c.board).Fill(board, c.squares);
    SolutionList list;
    const bool found = board.Analyse(board.Index(c.at), list);
    ASSERT_EQ(found, c.expected.has_value());
    if (!found) return;
    const BoardSolution& s = list.items.front();
    EXPECT_EQ(s.count, c.expected->count);
    EXPECT_EQ(s.potential, c.expected->count);
    EXPECT_EQ(s.horizontal, c.expected->horizontal);
    EXPECT_EQ(s.vertical, c.expected->vertical);
    EXPECT_EQ(s.square, c.expected->square);
    EXPECT_EQ(s.color, c.expected->color);
    EXPECT_EQ(s.x, c.at.x);
    EXPECT_EQ(s.y, c.at.y);
    EXPECT_EQ(Positions(board, list, s), c.expected->contents);
}

const AnalysisCase kCases[] = {
    {"ThreeInARowFromTheLeftEnd",
     "RRRG\nGBYB\n",
     {0, 1},
     true,
     Expected{3, true, false, false, ItemColor::Red, {{0, 1}, {1, 1}, {2, 1}}}},
    {"ThreeInARowFromTheMiddle",
     "RRRG\nGBYB\n",
     {1, 1},
     true,
     Expected{3, true, false, false, ItemColor::Red, {{1, 1}, {2, 1}, {0, 1}}}},
    {"TwoInARowIsNothing", "RRGR\nGBYB\n", {0, 1}, true, std::nullopt},
    // The corner of an L of five: right arm first, then the upper arm.
    {"CornerOfAnLOfFive",
     "RGB\nRBG\nRRR\n",
     {0, 0},
     true,
     Expected{5, true, true, false, ItemColor::Red, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}}},
    {"ArmOfAnLOfFive",
     "RGB\nRBG\nRRR\n",
     {2, 0},
     true,
     Expected{3, true, false, false, ItemColor::Red, {{2, 0}, {1, 0}, {0, 0}}}},
    {"Square",
     "GBY\nRRB\nRRY\n",
     {0, 0},
     true,
     Expected{4, false, false, true, ItemColor::Red, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
    {"SquareWithoutSquares", "GBY\nRRB\nRRY\n", {0, 0}, false, std::nullopt},
    // Three columns, two rows: a bottom corner holds its row and one square, the shared cell once.
    {"BottomCornerOfATwoByThreeBlock",
     "RRRG\nRRRB\n",
     {0, 0},
     true,
     Expected{5, true, false, true, ItemColor::Red, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 1}}}},
    {"MiddleOfATwoByThreeBlock",
     "RRRG\nRRRB\n",
     {1, 0},
     true,
     Expected{6, true, false, true, ItemColor::Red, {{1, 0}, {2, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}}},
    // Red to the right comes before blue above: equal potentials, the first wins.
    {"UniversalTakesTheFirstOfEqualColours",
     "BGY\nBYG\n*RR\n",
     {0, 0},
     true,
     Expected{3, true, false, false, ItemColor::Red, {{0, 0}, {1, 0}, {2, 0}}}},
    // Red to the right makes three, blue above makes four: the larger one wins.
    {"UniversalTakesTheLargerColour",
     ".B..\nGBY.\nYBG.\nG*RR\n",
     {1, 0},
     true,
     Expected{4, false, true, false, ItemColor::Blue, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}}},
    {"UniversalExtendsALine",
     "R*RG\nGBYB\n",
     {0, 1},
     true,
     Expected{3, true, false, false, ItemColor::Red, {{0, 1}, {1, 1}, {2, 1}}}},
    {"UnknownStartsNothing", "?RRG\nGBYB\n", {0, 1}, true, std::nullopt},
    {"UncoloredStartsNothing", "~RRG\nGBYB\n", {0, 1}, true, std::nullopt},
    {"UnknownBreaksALine", "R?RG\nGBYB\n", {0, 1}, true, std::nullopt},
    {"UncoloredBreaksALine", "R~RG\nGBYB\n", {0, 1}, true, std::nullopt},
    {"ABlockBreaksALine", "R#RRG\nGBYBY\n", {0, 1}, true, std::nullopt},
    {"AHoleBreaksALine", "R.RRG\nGBYBY\n", {0, 1}, true, std::nullopt},
    {"OutsideTheWindowBreaksALine", "RrRRG\nGBYBY\n", {0, 1}, true, std::nullopt},
    {"ASpecialChipWithoutColourBreaksALine", "R1RRG\nGBYBY\n", {0, 1}, true, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Board, Analysis, ::testing::ValuesIn(kCases), testing_support::ByName{});

std::vector<std::pair<int2, int2>> MovePairs(const char* text,
                                             std::vector<std::pair<uint16_t, uint16_t>> mixes = {}) {
    MatchBoard board;
    TextBoard::Parse(text).Fill(board, true);
    board.SetMixPairs(std::move(mixes));
    MoveList moves;
    board.FindMoves(moves);
    std::vector<std::pair<int2, int2>> out;
    for (const BoardMove& m : moves.items)
        out.emplace_back(board.Position(m.from), board.Position(m.to));
    return out;
}

TEST(MoveSearch, SwapsThatMakeALineRightwardsFirstThenUpwards) {
    // The green at (2,1) between reds: swapped with the red at its right, or with the red below it,
    // it lines up three reds in the middle row.
    const auto moves = MovePairs("GBYG\n"
                                 "RRGR\n"
                                 "YBRY\n");
    const std::vector<std::pair<int2, int2>> expected{{{2, 1}, {3, 1}}, {{2, 0}, {2, 1}}};
    EXPECT_EQ(moves, expected);
}

TEST(MoveSearch, EqualColoursAreNeverAMove) {
    // The top row already holds a line of reds, so analysing either red after swapping two of them
    // would find it; the swap changes nothing and is no move.
    const char* board = "RRRB\nGBYG\n";
    MatchBoard b;
    TextBoard::Parse(board).Fill(b, true);
    ASSERT_TRUE(b.AnySolution());
    const auto moves = MovePairs(board);
    for (const auto& pair : std::vector<std::pair<int2, int2>>{{{0, 1}, {1, 1}}, {{1, 1}, {2, 1}}})
        EXPECT_EQ(std::count(moves.begin(), moves.end(), pair), 0);
}

TEST(MoveSearch, ABlockForbidsTheSwap) {
    // Without the block, (2,1) and (3,1) would make a line of reds; a block in either slot forbids it.
    EXPECT_EQ(MovePairs("RRGR\nYBYG\n").size(), 1u);
    EXPECT_TRUE(MovePairs("RR#R\nYBYG\n").empty());
    EXPECT_TRUE(MovePairs("RRG#\nYBYG\n").empty());
}

TEST(MoveSearch, AListedMixPairIsAMoveInEitherOrder) {
    // Kinds 1 and 2 mix; 1 and 3 do not. Nothing else on the board matches.
    for (const char* board : {"12GB\nYBYG\n", "21GB\nYBYG\n"}) {
        MatchBoard b;
        TextBoard::Parse(board).Fill(b, true);
        b.SetMixPairs({{1, 2}});
        MoveList moves;
        b.FindMoves(moves);
        ASSERT_EQ(moves.size(), 1u) << board;
        EXPECT_EQ(moves.items[0].potencial, 1000);
        EXPECT_TRUE(moves.items[0].mix);
        EXPECT_EQ(moves.items[0].solution.count, 2);
    }
    EXPECT_TRUE(MovePairs("13GB\nYBYG\n", {{1, 2}}).empty());
}

TEST(MoveSearch, TheMoveKeepsTheLargerSolutionAndSumsBoth) {
    // Swapping (1,1) R with (1,0) G: red lines up in the middle row (3) and green in the bottom row (3).
    MatchBoard board;
    TextBoard::Parse("BYBY\n"
                     "RGRB\n"
                     "GRGY\n")
        .Fill(board, true);
    MoveList moves;
    board.FindMoves(moves);
    ASSERT_FALSE(moves.empty());
    const BoardMove& m = moves.items.back();
    EXPECT_EQ(board.Position(m.from), (int2{1, 0}));
    EXPECT_EQ(board.Position(m.to), (int2{1, 1}));
    EXPECT_EQ(m.potencial, 6);
    // Equal potentials: the solution found at `to` is kept.
    EXPECT_EQ(m.solution.x, 1);
    EXPECT_EQ(m.solution.y, 1);
    EXPECT_EQ(m.solution.color, ItemColor::Red);
}

TEST(TextBoards, UnknownLettersAreReportedWithTheirPlace) {
    try {
        TextBoard::ParseMany("RGB\nRXB\n\nRGB\n");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "board line 2, column 2: unknown cell 'X'");
    }
    EXPECT_EQ(TextBoard::ParseMany("RGB\n\n; a comment\nGBR\nBRG\n").size(), 2u);
}

} // namespace
