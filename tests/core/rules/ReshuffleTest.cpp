// The swap rule's reshuffle: the chips are dealt so that the board has a move and no ready match,
// and it fails only when no arrangement has both.

#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IShuffled.h"
#include "core/content/Slot.h"
#include "core/rules/MatchBoard.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/rules/ShufflePlan.h"
#include "core/rules/TextBoard.h"

#include "engine/Random.h"

#include "support/ParamName.h"
#include "support/TestWorldTest.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// A board (see TextBoard.h) and which of its cells the reshuffle deals: 'x' in the mask, and every
// plain chip of a real colour when there is no mask.
struct PlanCase {
    const char* name;
    const char* board;
    const char* mask;
    ShufflePlan::Result expected;
};

const PlanCase kPlans[] = {
    // Five reds on nine cells fit only as a checkerboard: a blind shuffle finds it about once in a
    // hundred tries.
    {"OnlyOneWayFits", "RGR\nBRG\nRBR", nullptr, ShufflePlan::Result::Found},
    // Seven reds cannot stand on three rows of three without a line.
    {"TooManyOfOneColour", "RRR\nRGR\nRRR", nullptr, ShufflePlan::Result::Impossible},
    // The reds that stay make a line whatever is dealt.
    {"ReadyMatchInWhatStays", "RRR\nGBG\nBGB", "...\nxxx\nxxx", ShufflePlan::Result::Impossible},
    // Two chips side by side: no line can ever form, so no move either.
    {"NoMoveCanForm", "RG", nullptr, ShufflePlan::Result::Impossible},
    // A chip that stays (a special, a block, a universal chip) is worked around.
    {"AroundWhatStays", "RG1GB\nB#RGR\nGR*BG\nRBGRB", nullptr, ShufflePlan::Result::Found},
    // Two colours, half and half, on a full 12 x 12 board: no line and no square leaves little room.
    {"TwoColoursOnTwelveByTwelve",
     "RGRGRGRGRGRG\nGRGRGRGRGRGR\nRGRGRGRGRGRG\nGRGRGRGRGRGR\nRGRGRGRGRGRG\nGRGRGRGRGRGR\n"
     "RGRGRGRGRGRG\nGRGRGRGRGRGR\nRGRGRGRGRGRG\nGRGRGRGRGRGR\nRGRGRGRGRGRG\nGRGRGRGRGRGR",
     nullptr, ShufflePlan::Result::Found},
};

class Plan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Plan, DealsABoardWithAMoveAndNoMatchOrSaysThereIsNone) {
    const PlanCase& c = GetParam();
    const TextBoard text = TextBoard::Parse(c.board);
    MatchBoard board;
    text.Fill(board, true);
    const std::vector<std::string> mask = [&] {
        std::vector<std::string> rows;
        if (!c.mask) return rows;
        std::string all = c.mask;
        for (size_t at = 0; at <= all.size();) {
            const size_t end = std::min(all.find('\n', at), all.size());
            rows.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return rows;
    }();
    std::vector<int> cells;
    std::vector<ShufflePlan::Token> tokens;
    for (const TextBoard::Cell& cell : text.cells) {
        const bool dealt = mask.empty() ? cell.chip && !cell.block && cell.kind == 0 &&
                                              ItemColorUtils::IsPhysicalColor(cell.color)
                                        : mask[static_cast<size_t>(text.height - 1 - cell.position.y)]
                                              [static_cast<size_t>(cell.position.x)] == 'x';
        if (!dealt) continue;
        cells.push_back(board.Index(cell.position));
        tokens.push_back({cell.color, cell.kind});
    }

    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        ShufflePlan plan;
        std::vector<size_t> dealt;
        ASSERT_EQ(plan.Plan(board, cells, tokens, random, dealt), c.expected) << "seed " << seed;
        if (c.expected != ShufflePlan::Result::Found) continue;
        // Every chip dealt once; the board then has a move and no match.
        std::vector<size_t> sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < sorted.size(); ++i)
            ASSERT_EQ(sorted[i], i) << "seed " << seed;
        MatchBoard after = board;
        for (size_t i = 0; i < cells.size(); ++i)
            after.PlaceAt(cells[i], {true, true, tokens[dealt[i]].color, tokens[dealt[i]].kind});
        MoveList moves;
        after.FindMoves(moves);
        EXPECT_FALSE(after.AnySolution()) << "seed " << seed;
        EXPECT_FALSE(moves.empty()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, Plan, ::testing::ValuesIn(kPlans), testing_support::ByName{});

// The reshuffle of the swap rule on a real field.
class SwapReshuffle : public testing_support::TestWorldTest {
protected:
    TestWorld& Field(std::vector<std::string> rows, uint32_t seed, std::filesystem::path level = {}) {
        TestWorld::Options o;
        o.rule = "MatchThreeSwapRule";
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml", "Obstacles.xml"};
        o.specials.emplace('S', TestWorld::Special{"SimpleBomb", SlotContent::Type::Chip, ItemColor::Red});
        o.seed = seed;
        o.level = std::move(level);
        if (!o.level.empty()) o.colors = "RGBYPO";
        // The swap rule's deal on every shipped shape, whichever rule the level plays by.
        o.design = [](LevelDesign& d) { d.type = Content::GetPrefab<LevelRule>("MatchThreeSwapRule"); };
        return Make(std::move(rows), o);
    }
    MatchThreeSwapRule& Rule() { return *engine::RefCast<MatchThreeSwapRule>(world->session().rule); }

    // The chip in each slot, in the slots' order.
    static std::vector<std::pair<int2, IChip*>> Chips() {
        std::vector<std::pair<int2, IChip*>> out;
        for (const auto& [p, slot] : Slot::all)
            if (slot && slot->chip()) out.emplace_back(p, slot->chip().get());
        return out;
    }
    // Reshuffles and checks what a reshuffle promises: a move, no match, the same chips, and the
    // chips it may not move where they were.
    void ExpectGoodReshuffle(const std::string& what) {
        const auto before = Chips();
        ASSERT_TRUE(Rule().Shuffle(false)) << what << "\n" << world->BoardText();
        EXPECT_FALSE(Rule().IsThereAnySolutions()) << what << "\n" << world->BoardText();
        EXPECT_TRUE(Rule().IsThereAnyMoves()) << what << "\n" << world->BoardText();
        const auto after = Chips();
        ASSERT_EQ(after.size(), before.size()) << what;
        std::vector<IChip*> was, now;
        for (size_t i = 0; i < before.size(); ++i) {
            was.push_back(before[i].second);
            // Chips that do not shuffle, and chips held under a block (ice), stay.
            const engine::Ref<Slot> at = Slot::HasSlot(before[i].first);
            if (!dynamic_cast<IShuffled*>(before[i].second) || (at && at->block)) {
                EXPECT_EQ(after[i].second, before[i].second) << what << " at " << before[i].first.ToString();
            }
        }
        for (const auto& [p, chip] : after) {
            now.push_back(chip);
            EXPECT_EQ(chip->slot.get(), Slot::HasSlot(p).get()) << what;
        }
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        EXPECT_EQ(was, now) << what;
    }
};

// Gives every chip a reshuffle may move a colour drawn from `letters`, so that each round starts
// from another mix of colours.
void Repaint(uint32_t seed, const std::string& letters) {
    std::mt19937 draw(seed);
    for (const auto& [p, slot] : Slot::all) {
        if (!slot || !slot->chip() || !dynamic_cast<IShuffled*>(slot->chip().get())) continue;
        if (IColored* colored = slot->chip()->colored())
            colored->SetColor(*TestWorld::ColorOf(letters[draw() % letters.size()]));
    }
}

TEST_F(SwapReshuffle, AFullTwelveByTwelveBoardIsAlwaysDealtWithAMoveAndNoMatch) {
    // A block and a bomb stay where they are.
    std::vector<std::string> rows(12, "RGBYPORGBYPO");
    rows[3][7] = '#';
    rows[8][2] = 'S';
    Field(rows, 7);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // Four, five and six colours in turn.
        Repaint(seed, std::string("RGBYPO").substr(0, 4 + seed % 3));
        ExpectGoodReshuffle("seed " + std::to_string(seed));
        if (HasFatalFailure()) return;
    }
}

// A shipped level and the number of colour mixes its board is dealt from.
struct ShippedDeal {
    const char* name;
    const char* file;
    uint32_t mixes;
};
void PrintTo(const ShippedDeal& d, std::ostream* os) {
    *os << d.file;
}

class ShippedReshuffle : public SwapReshuffle, public ::testing::WithParamInterface<ShippedDeal> {};

// Its obstacles (ice over chips, stones, glass and dirt under them) stay where they are.
TEST_P(ShippedReshuffle, IsAlwaysDealtWithAMoveAndNoMatch) {
    const ShippedDeal& d = GetParam();
    const std::filesystem::path level = std::filesystem::path(TESSAL_RESOURCE_DIR) / "Levels" / d.file;
    Field({}, 7, level);
    // The baked board, then boards of other colour mixes, each reshuffled twice: a dealt board is
    // itself a board to reshuffle.
    for (uint32_t seed = 0; seed <= d.mixes; ++seed) {
        if (seed > 0) Repaint(seed, "RGBYPO");
        ExpectGoodReshuffle("seed " + std::to_string(seed));
        ExpectGoodReshuffle("seed " + std::to_string(seed) + ", again");
        if (HasFatalFailure()) return;
    }
}

const ShippedDeal kShippedDeals[] = {
    {"Level01", "Level01.xml", 50},  {"Level02", "Level02.xml", 50}, {"Level03", "Level03.xml", 50},
    {"Level04", "Level04.xml", 50},  {"Level05", "Level05.xml", 50}, {"Level06", "Level06.xml", 50},
    {"Level07", "Level07.xml", 50},  {"Level08", "Level08.xml", 50}, {"Level09", "Level09.xml", 50},
    {"Level10", "Level10.xml", 200},
};
INSTANTIATE_TEST_SUITE_P(Levels, ShippedReshuffle, ::testing::ValuesIn(kShippedDeals),
                         testing_support::ByName{});

TEST_F(SwapReshuffle, ABoardWithNoPossibleArrangementFailsAndKeepsItsChips) {
    // Seven reds among nine chips: no arrangement is without a line.
    Field({"RRR", "RGR", "RRR"}, 3);
    const auto before = Chips();
    EXPECT_FALSE(Rule().Shuffle(false));
    EXPECT_EQ(Chips(), before);
}

} // namespace
