// The colour choice of the tap and path rules for slots of random colour.

#include "core/rules/GroupColorGeneration.h"

#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Tessal::GameCore;
using Type = LevelRule::GenerationType;
using Colors = std::vector<ItemColor>;

// Every colour a few hundred draws give.
std::set<ItemColor> Drawn(const Colors& colors, const std::map<Side, ItemColor>& nears, Type type) {
    // A fixed seed gives the same draws on every run, so a colour cannot be missing one time and
    // present the next.
    engine::Random random(11);
    std::set<ItemColor> seen;
    for (int i = 0; i < 200; ++i) {
        const auto chosen = GroupColorGeneration(colors, nears, type, random);
        // A failed expectation does not stop the loop, so the next line checks again before it
        // takes the front colour.
        EXPECT_TRUE(chosen && chosen->size() == 1);
        if (chosen && !chosen->empty()) seen.insert(chosen->front());
    }
    return seen;
}

TEST(GroupColorGeneration, EvenAndOddSlotsTakeAnyLevelColourEvenOneThatTouchesItsLike) {
    const std::map<Side, ItemColor> reds{{Side::Left, ItemColor::Red}, {Side::Right, ItemColor::Red}};
    // Red stands on both sides and is still drawn: for these slots the neighbours bar nothing as
    // long as the level has colours.
    EXPECT_EQ(Drawn({ItemColor::Red, ItemColor::Blue}, reds, Type::EvenSlots),
              (std::set<ItemColor>{ItemColor::Red, ItemColor::Blue}));
    // Without level colours the neighbours' colours are drawn from.
    const std::map<Side, ItemColor> nears{
        {Side::Top, ItemColor::Green}, {Side::Bottom, ItemColor::Yellow}, {Side::Left, ItemColor::Green}};
    // Green touches twice and yellow once; the set shows only that both turn up, not how often.
    EXPECT_EQ(Drawn({}, nears, Type::OddSlots), (std::set<ItemColor>{ItemColor::Green, ItemColor::Yellow}));
    engine::Random random(1);
    // With neither level colours nor neighbours the answer is an empty list, which is not the same
    // as no answer.
    EXPECT_EQ(GroupColorGeneration({}, {}, Type::EvenSlots, random), Colors{});
}

TEST(GroupColorGeneration, UnknownSlotsKeepTheColoursNoStraightNeighbourMatches) {
    engine::Random random(2);
    const std::map<Side, ItemColor> nears{{Side::Top, ItemColor::Red},
                                          {Side::TopRight, ItemColor::Blue}, // diagonal: no bar
                                          {Side::Left, ItemColor::Green}};
    // Red is barred from above and green from the left, while blue touches only at a corner. The
    // two colours left come back together in the order given, not one drawn from them.
    EXPECT_EQ(GroupColorGeneration({ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow},
                                   nears, Type::AllUnkonwn, random),
              (Colors{ItemColor::Blue, ItemColor::Yellow}));
    // A universal neighbour matches every colour.
    EXPECT_EQ(GroupColorGeneration({ItemColor::Red, ItemColor::Blue}, {{Side::Right, ItemColor::Universal}},
                                   Type::AllUnkonwn, random),
              Colors{});
    // This type gets no list at all, unlike the empty list above, which means that every colour
    // was barred.
    EXPECT_EQ(GroupColorGeneration({ItemColor::Red}, {}, Type::EvenFinal, random), std::nullopt);
}

} // namespace
