// The fast searches against the plain reference on many random boards: colours, holes, blocks
// (coloured and not), empty slots, slots outside the active window, universal chips, chips of
// unknown colour or none, special chips that mix, squares on and off, and a shuffled map order.

#include "SwapReference.h"

#include "core/rules/MatchBoard.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace swap_reference;

const char* const kKinds[] = {"SimpleChip", "Rocket", "Bomb", "Node"};

RefBoard RandomBoard(std::mt19937& gen) {
    const auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    RefBoard b;
    const int w = 3 + pick(10), h = 3 + pick(10);
    const int colors = 3 + pick(4);
    // Some boards are dense in specials so that universal chips and mixes meet often.
    const int specialRate = pick(3) == 0 ? 30 : 3;
    b.squares = pick(5) != 0;
    if (pick(4) != 0) b.mixes = {{"Rocket", "Bomb"}, {"Node", "Node"}, {"Rocket", "Rocket"}};
    const int ox = pick(3) - 1, oy = pick(3) - 1; // coordinates need not start at zero
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int roll = pick(100);
            if (roll < 6) continue; // a hole
            RefSlot slot;
            slot.active = pick(100) >= 5;
            const auto plain = [&] {
                RefContent c;
                c.color = static_cast<ItemColor>(pick(colors));
                return c;
            };
            const int what = pick(100);
            if (what < 3) {
                // empty slot
            } else if (what < 9) {
                RefContent block;
                block.kind = "Block";
                block.colored = pick(2) == 0;
                block.color = block.colored ? static_cast<ItemColor>(pick(colors)) : ItemColor::Uncolored;
                slot.block = block;
                if (pick(2)) slot.chip = plain();
            } else if (what < 9 + specialRate) {
                RefContent c;
                switch (pick(6)) {
                case 0:
                    c.color = ItemColor::Universal;
                    break;
                case 1:
                    c.color = ItemColor::Unknown;
                    break;
                case 2:
                    c.color = ItemColor::Uncolored;
                    break;
                case 3:
                    c.colored = false;
                    c.color = ItemColor::Uncolored;
                    break;
                default:
                    // A special chip, coloured or not.
                    c.kind = kKinds[1 + pick(3)];
                    c.colored = pick(2) == 0;
                    c.color = c.colored ? static_cast<ItemColor>(pick(colors)) : ItemColor::Uncolored;
                    if (pick(6) == 0 && c.colored) c.color = ItemColor::Universal;
                }
                slot.chip = c;
            } else {
                slot.chip = plain();
            }
            const int2 p{x + ox, y + oy};
            b.all.emplace(p, slot);
            if (slot.active) b.activeOrder.push_back(p);
        }
    if (pick(3) == 0) std::shuffle(b.activeOrder.begin(), b.activeOrder.end(), gen);
    return b;
}

TEST(MatchBoardCompare, SameSolutionsAndMovesAsTheReferenceOnRandomBoards) {
    std::mt19937 gen(20240611u);
    MatchBoard board;
    SolutionList solutions;
    MoveList moves;
    int withSolutions = 0, withMoves = 0, withMixes = 0, universalMoves = 0;
    for (int round = 0; round < 2000; ++round) {
        RefBoard ref = RandomBoard(gen);
        ref.Fill(board);
        // Every third board is searched by walking alone, as a field too large for the masks.
        if (round % 3 == 2) board.DisableMasks();
        SCOPED_TRACE(::testing::Message() << "round " << round << (board.usesMasks() ? "" : " (walking)"));

        board.FindSolutions(solutions);
        const auto expected = ref.FindSolutions();
        ASSERT_EQ(ToRef(board, solutions), expected);
        ASSERT_EQ(board.AnySolution(), !expected.empty());
        withSolutions += !expected.empty();

        // Every slot on its own, inside the window or not.
        for (const auto& [p, slot] : ref.all) {
            solutions.clear();
            const bool found = board.Analyse(board.Index(p), solutions);
            const auto one = ref.MatchAnaliz(p);
            ASSERT_EQ(found, one.has_value()) << p.ToString();
            if (found) {
                ASSERT_EQ(ToRef(board, solutions).front(), *one) << p.ToString();
            }
        }

        board.FindMoves(moves);
        const auto expectedMoves = ref.FindMoves();
        ASSERT_EQ(ToRef(board, moves), expectedMoves);
        withMoves += !expectedMoves.empty();
        for (const RefMove& m : expectedMoves) {
            withMixes += m.potencial == 1000;
            const RefSlot& a = ref.all.at(m.from);
            const RefSlot& b = ref.all.at(m.to);
            universalMoves += a.chip->color == ItemColor::Universal || b.chip->color == ItemColor::Universal;
        }

        // The move search puts every chip back.
        board.FindSolutions(solutions);
        ASSERT_EQ(ToRef(board, solutions), expected);
    }
    // The boards really exercised what they are meant to.
    EXPECT_GT(withSolutions, 700);
    EXPECT_GT(withMoves, 1700);
    EXPECT_GT(withMixes, 120);
    EXPECT_GT(universalMoves, 200);
}

// A swap made by the board and the same swap made in the model keep both in step.
TEST(MatchBoardCompare, SwapsKeepTheBoardInStepWithTheModel) {
    std::mt19937 gen(99u);
    MatchBoard board;
    SolutionList solutions;
    MoveList moves;
    for (int round = 0; round < 120; ++round) {
        RefBoard ref = RandomBoard(gen);
        ref.Fill(board);
        if (round % 3 == 2) board.DisableMasks();
        for (int step = 0; step < 12; ++step) {
            const auto refMoves = ref.FindMoves();
            if (refMoves.empty()) break;
            const RefMove& m = refMoves[gen() % refMoves.size()];
            ref.AnalizSwap(m.from, m.to);
            board.Swap(board.Index(m.from), board.Index(m.to));
            board.FindSolutions(solutions);
            ASSERT_EQ(ToRef(board, solutions), ref.FindSolutions()) << "round " << round << " step " << step;
            board.FindMoves(moves);
            ASSERT_EQ(ToRef(board, moves), ref.FindMoves()) << "round " << round << " step " << step;
        }
    }
}

} // namespace
