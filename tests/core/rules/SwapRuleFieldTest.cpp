// The rule's searches on a real field give what the plain reference gives for the same slots: the
// field is read right (active window, blocks, holes, empty slots, kinds that mix, map order), and
// the contents of a move's solution are the chips as they would stand after the swap.

#include "SwapReference.h"
#include "SwapRuleTestKit.h"

#include "core/content/IBlock.h"
#include "core/content/IColored.h"
#include "core/session/SessionInfo.h"

#include <random>

using namespace swap_rule_test;
using namespace swap_reference;

namespace {

// Links the live field with the reference: Still builds a field, Model copies its slots, and AsRef
// turns the rule's answers into positions that can be compared with the model's.
class SwapRuleField : public SwapRuleTest {
protected:
    // The field in the field loop (the rule does not play): nothing moves unless a test says so.
    TestWorld& Still(std::vector<std::string> rows) {
        TestWorld::Options options;
        options.rule = "MixRule";
        options.loop = TestWorld::Loop::Field;
        options.prototypes += kMixPrototypes;
        options.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
        options.specials.emplace('K', TestWorld::Special{"Rocket"});
        options.specials.emplace('M', TestWorld::Special{"Bomb"});
        options.specials.emplace('L', TestWorld::Special{"Lonely"});
        options.mode = PlayingMode::Wait;
        return Make(std::move(rows), std::move(options));
    }

    // The reference model of the live field.
    RefBoard Model() {
        // The model is a copy, so it has to be taken again whenever the field is rebuilt or
        // changed.
        RefBoard b;
        b.squares = Rule().squares;
        for (const BombMix& m : Rule().bombMixes)
            b.mixes.insert({m.firstBomb, m.secondBomb});
        const auto content = [](ISlotContent& c) {
            RefContent r;
            const IColored* colored = c.colored();
            r.colored = colored != nullptr;
            r.color = colored ? colored->color() : ItemColor::Uncolored;
            r.kind = c.name();
            return r;
        };
        for (const auto& [p, slot] : Slot::all) {
            RefSlot s;
            // Inactive slots are copied as well, marked as such: a universal chip may read the
            // colour of any neighbouring slot that exists.
            s.active = Slot::allActive.count(p) > 0;
            if (slot->block) s.block = content(*slot->block);
            if (slot->chip()) s.chip = content(*slot->chip());
            b.all.emplace(p, s);
        }
        // The reference lists its results in this order, so it is taken from the live container as
        // it iterates.
        for (const auto& [p, _] : Slot::allActive)
            b.activeOrder.push_back(p);
        return b;
    }

    // Contents are live objects that still lie in their slots from before the swap, so a move's
    // positions are exchanged here: for a move from (2, 1) to (3, 1), the chip lying in (2, 1) is
    // listed at (3, 1). Without a pair the positions are taken as they are.
    static RefSolution AsRef(const Solution& s, std::optional<std::pair<int2, int2>> swapped = {}) {
        RefSolution r = RefFigures(s);
        for (const auto& c : s.contents) {
            int2 p = c->slot->position;
            // A move's contents are the chips where they would stand after the swap.
            if (swapped && p == swapped->first) {
                p = swapped->second;
            } else if (swapped && p == swapped->second) {
                p = swapped->first;
            }
            r.contents.push_back(p);
        }
        return r;
    }
};

TEST_F(SwapRuleField, AUniversalChipMatchesTheFirstOfItsNeighboursColoursAndStaysUniversal) {
    TestWorld::Options options;
    options.loop = TestWorld::Loop::Field;
    options.rule = "MatchThreeSwapRule";
    options.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
    options.specials.emplace('U',
                             TestWorld::Special{"SimpleChip", SlotContent::Type::Chip, ItemColor::Universal});
    options.mode = PlayingMode::Wait;
    // The last row is y = 0. The universal chip at (0, 0) can make three blues upwards or three
    // reds to the right, both with potential 3, so only the order of the sides decides.
    TestWorld& w = Make({"BGY", //
                         "BYG", //
                         "URR"},
                        options);
    const std::optional<Solution> found = Rule().MatchAnaliz(&w.At(0, 0));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->color, ItemColor::Red);
    EXPECT_EQ(found->potential, 3);
    ASSERT_EQ(found->contents.size(), 3u);
    // The start chip comes first, then the line from near to far.
    EXPECT_EQ(found->contents[0].get(), engine::RefCast<ISlotContent>(w.At(0, 0).chip()).get());
    EXPECT_EQ(found->contents[1]->slot.get(), &w.At(1, 0));
    EXPECT_EQ(found->contents[2]->slot.get(), &w.At(2, 0));
    // The search tries colours on the chip, so this checks that none of them is left behind.
    EXPECT_EQ(w.At(0, 0).chip()->colored()->color(), ItemColor::Universal);
}

TEST_F(SwapRuleField, TheRuleSeesTheFieldAsTheReferenceDoes) {
    // The fixed seed gives the same boards on every run, so a failing round can be repeated.
    std::mt19937 gen(8);
    // The four colours appear twice, which makes 8 of the 14 letters plain chips. The rest bring
    // in blocks, gaps and the special chips that Still defines.
    const std::string letters = "RGBYRGBY#_.KML";
    int moves = 0, solutions = 0;
    for (int round = 0; round < 12; ++round) {
        // Each side is 4 to 8 slots long, drawn separately, so most boards are not square.
        const int wide = 4 + static_cast<int>(gen() % 5), high = 4 + static_cast<int>(gen() % 5);
        std::vector<std::string> rows(static_cast<size_t>(high), std::string(static_cast<size_t>(wide), 'R'));
        for (auto& r : rows)
            for (char& ch : r)
                ch = letters[gen() % letters.size()];
        SCOPED_TRACE(::testing::Message() << "round " << round);
        Still(rows);
        // Taken after Still has built the field and before any search runs, so both sides start
        // from the same slots.
        RefBoard model = Model();

        std::vector<RefSolution> found;
        for (const Solution& s : Rule().FindSolutions())
            found.push_back(AsRef(s));
        EXPECT_EQ(found, model.FindSolutions());
        solutions += static_cast<int>(found.size());

        std::vector<RefMove> made;
        for (const Move& m : Rule().FindMoves()) {
            RefMove r;
            r.from = m.from;
            r.to = m.to;
            r.potencial = m.potencial;
            // A potencial of 1000 marks a mix, whose contents are listed where they lie now. Other
            // moves are listed as after the swap, so only they need their two ends exchanged.
            if (m.solution)
                r.solution =
                    m.potencial == 1000 ? AsRef(*m.solution) : AsRef(*m.solution, std::pair{m.from, m.to});
            made.push_back(r);
        }
        EXPECT_EQ(made, model.FindMoves());
        moves += static_cast<int>(made.size());
        // The yes-or-no questions must agree with the full lists, also on boards where a list is
        // empty.
        EXPECT_EQ(Rule().IsThereAnyMoves(), !made.empty());
        EXPECT_EQ(Rule().IsThereAnySolutions(), !found.empty());
    }
    // Two empty lists are equal too, so these totals over the 12 rounds make sure that there was
    // something to compare.
    EXPECT_GT(moves, 20);
    EXPECT_GT(solutions, 5);
}

TEST_F(SwapRuleField, AnalizSwapExchangesTheChipsAndBack) {
    TestWorld& w = Still({"RGB", //
                          "GBR"});
    // The references are held from before the swap, so the checks compare the chips themselves and
    // not just their colours.
    const engine::Ref<IChip> a = w.At(0, 0).chip();
    const engine::Ref<IChip> b = w.At(1, 0).chip();
    Move m;
    m.from = {0, 0};
    m.to = {1, 0};
    Rule().AnalizSwap(m);
    EXPECT_EQ(w.At(0, 0).chip(), b);
    EXPECT_EQ(w.At(1, 0).chip(), a);
    // The same move again, not a reversed one: the exchange is its own inverse.
    Rule().AnalizSwap(m);
    EXPECT_EQ(w.At(0, 0).chip(), a);
    EXPECT_EQ(w.At(1, 0).chip(), b);
    // No slot there: logged, nothing changes.
    m.to = {5, 5};
    Rule().AnalizSwap(m);
    EXPECT_EQ(w.At(0, 0).chip(), a);
}

} // namespace
