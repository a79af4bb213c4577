// The swap rule's colour choice for slots of random colour.

#include "core/rules/SwapColorGeneration.h"

#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Tessal::GameCore;
using Type = LevelRule::GenerationType;
using Colors = std::vector<ItemColor>;

// Red stands on both sides of the slot, so a red chip would be the middle of a red line and only
// blue is left. The second half passes OddSlots with a single red neighbour, where neither colour
// is ruled out.
TEST(SwapColorGeneration, EvenSlotsDropAColourThatWouldCompleteALine) {
    engine::Random random(3);
    const std::map<Side, ItemColor> between{{Side::Left, ItemColor::Red}, {Side::Right, ItemColor::Red}};
    // The colour is drawn at random, so one call could give blue by luck; twenty in a row show
    // that red is really dropped.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(SwapColorGeneration({ItemColor::Red, ItemColor::Blue}, between, Type::EvenSlots, random),
                  Colors{ItemColor::Blue});
    // One red neighbour makes no line: either colour comes.
    std::set<ItemColor> seen;
    for (int i = 0; i < 50; ++i) {
        const auto chosen = SwapColorGeneration({ItemColor::Red, ItemColor::Blue},
                                                {{Side::Left, ItemColor::Red}}, Type::OddSlots, random);
        // ASSERT rather than EXPECT, because front() on a missing or empty list would be
        // undefined.
        ASSERT_TRUE(chosen && chosen->size() == 1);
        seen.insert(chosen->front());
    }
    EXPECT_EQ(seen, (std::set<ItemColor>{ItemColor::Red, ItemColor::Blue}));
}

// When the line check rules out each candidate, the check is given up rather than the slot: one of
// the two colours still comes back.
TEST(SwapColorGeneration, EvenSlotsFallBackToAnyCandidateAndAUniversalNeighbourMatchesAll) {
    engine::Random random(5);
    // A universal chip above and a red one below: red would complete a line, and so would blue.
    const std::map<Side, ItemColor> nears{{Side::Top, ItemColor::Universal},
                                          {Side::Bottom, ItemColor::Red},
                                          {Side::Left, ItemColor::Blue},
                                          {Side::Right, ItemColor::Blue}};
    std::set<ItemColor> seen;
    for (int i = 0; i < 50; ++i) {
        const auto chosen =
            SwapColorGeneration({ItemColor::Red, ItemColor::Blue}, nears, Type::EvenSlots, random);
        ASSERT_TRUE(chosen && chosen->size() == 1);
        seen.insert(chosen->front());
    }
    EXPECT_EQ(seen, (std::set<ItemColor>{ItemColor::Red, ItemColor::Blue}));
    // No candidates gives an empty list, not nullopt.
    EXPECT_EQ(SwapColorGeneration({}, nears, Type::EvenSlots, random), Colors{});
}

// Green lies straight above and is dropped. Red lies only on the diagonal TopRight, so it stays.
// The result is the whole remaining list in candidate order, not one drawn colour.
TEST(SwapColorGeneration, AllUnknownKeepsColoursNoStraightNeighbourHas) {
    engine::Random random(1);
    const std::map<Side, ItemColor> nears{{Side::Top, ItemColor::Green}, {Side::TopRight, ItemColor::Red}};
    const Colors candidates{ItemColor::Red, ItemColor::Green, ItemColor::Blue};
    EXPECT_EQ(SwapColorGeneration(candidates, nears, Type::AllUnkonwn, random),
              (Colors{ItemColor::Red, ItemColor::Blue}));
    EXPECT_EQ(SwapColorGeneration(candidates, nears, Type::EvenFinal, random),
              (Colors{ItemColor::Red, ItemColor::Blue}));
    // Every candidate next to a universal chip matches it: nothing is left.
    EXPECT_EQ(SwapColorGeneration(candidates, {{Side::Left, ItemColor::Universal}}, Type::AllUnkonwn, random),
              Colors{});
    // A type value the function has no case for gives nullopt, which callers can tell from the
    // empty list above.
    EXPECT_EQ(SwapColorGeneration(candidates, nears, static_cast<Type>(7), random), std::nullopt);
}

} // namespace
