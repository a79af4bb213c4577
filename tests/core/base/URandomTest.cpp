#include "core/base/URandom.h"
#include "core/base/ItemColor.h"
#include "core/base/Unsort.h"

#include <gtest/gtest.h>
#include <numeric>
#include <set>

using namespace Tessal::GameCore;

namespace {

// The values below were worked out by hand from the formulas, in 32-bit integers and single floats.
// Seed 10, first value: last = (10 * 123856 + 270312) % 325648 = 206280;
// a * last + c = 25549285992, which wraps to -220517784 in 32 bits; as a float that is -220517792;
// its remainder by 325648 is -54096, and 54096 / 325648 = 0.166118.
TEST(URandom, StepsTheSequenceAsTheFormulasSay) {
    URandom r(10);
    EXPECT_FLOAT_EQ(r.Value(), 0.16611801f);
    EXPECT_EQ(r.last, 206280);
    EXPECT_FLOAT_EQ(r.Value(), 0.13408343f);
    EXPECT_FLOAT_EQ(r.Value(), 0.75187933f);
    EXPECT_EQ(r.last, 43640);

    URandom nine(9);
    EXPECT_FLOAT_EQ(nine.Value(), 0.75689089f);
    EXPECT_FLOAT_EQ(nine.Value(), 0.26806858f);
    EXPECT_FLOAT_EQ(nine.Value(), 0.18547635f);
    EXPECT_EQ(nine.last, 87304);

    // 998 x 5, the largest seed of a level 5 mask.
    URandom big(4990);
    EXPECT_FLOAT_EQ(big.Value(), 0.69547486f);
    EXPECT_FLOAT_EQ(big.Value(), 0.87697148f);
    EXPECT_FLOAT_EQ(big.Value(), 0.98103476f);
    EXPECT_EQ(big.last, 285560);
}

// FNV-1a of "color" is 1031692888; its remainder by 9651348 is 8650000, which cubed in single floats
// and taken modulo 7645289 that gives the code 649282; x = 10 + 649282.
TEST(URandom, AKeyedValueIsFixedAndLeavesTheSequence) {
    EXPECT_EQ(URandom::Hash("color"), 1031692888);
    EXPECT_EQ(URandom::Code("color"), 649282);
    EXPECT_EQ(URandom::Hash("a"), -468965076);
    EXPECT_EQ(URandom::Code("a"), -946875);

    URandom r(10);
    EXPECT_FLOAT_EQ(r.Value("color"), 0.12184936f);
    EXPECT_FLOAT_EQ(r.Value("color"), 0.12184936f);
    EXPECT_FLOAT_EQ(r.Value("a"), 0.35807988f);
    EXPECT_EQ(r.last, 10);
    EXPECT_FLOAT_EQ(r.Value(), 0.16611801f);
    EXPECT_FLOAT_EQ(URandom(77).Value("Level"), 0.93160713f);
}

TEST(URandom, RangeIncludesBothEnds) {
    URandom r(10);
    // floor(0 + 4 * 0.166), floor(4 * 0.134), floor(4 * 0.752)
    EXPECT_EQ(r.Range(0, 3), 0);
    EXPECT_EQ(r.Range(0, 3), 0);
    EXPECT_EQ(r.Range(0, 3), 3);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int v = r.Range(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(URandom, UnsortOfTheSixColoursFollowsTheGenerator) {
    // Seed 10: i = 5 takes j = floor(5 * 0.166) = 0, i = 4 takes j = floor(4 * 0.134) = 0, ...
    const auto shuffled = [](int seed) {
        URandom r(seed);
        std::vector<int> out;
        for (ItemColor c : Unsort(ItemColorUtils::physiscalColors, r))
            out.push_back(static_cast<int>(c));
        return out;
    };
    EXPECT_EQ(shuffled(10), (std::vector<int>{3, 4, 1, 2, 5, 0}));
    EXPECT_EQ(shuffled(20), (std::vector<int>{1, 3, 4, 2, 5, 0}));
    EXPECT_EQ(shuffled(300), (std::vector<int>{2, 0, 4, 1, 5, 3}));
}

// Every element leaves its place, and following where each one went visits them all: one cycle.
void ExpectOneCycle(const std::vector<int>& out) {
    const int n = static_cast<int>(out.size());
    std::vector<int> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    ASSERT_EQ(sorted, all);
    for (int i = 0; i < n; ++i)
        EXPECT_NE(out[static_cast<size_t>(i)], i) << "element " << i << " stayed";
    int at = 0, steps = 0;
    do {
        at = out[static_cast<size_t>(at)];
        ++steps;
    } while (at != 0 && steps <= n);
    EXPECT_EQ(steps, n);
}

TEST(Unsort, MovesEveryElement) {
    for (int n = 2; n <= 40; ++n) {
        std::vector<int> items(static_cast<size_t>(n));
        std::iota(items.begin(), items.end(), 0);
        for (int seed = 0; seed < 30; ++seed) {
            URandom fixed(seed * 131 + n);
            ExpectOneCycle(Unsort(items, fixed));
            engine::Random platform(static_cast<uint32_t>(seed));
            ExpectOneCycle(Unsort(items, platform));
        }
    }
    URandom r(3);
    EXPECT_TRUE(Unsort(std::vector<int>{}, r).empty());
    EXPECT_EQ(Unsort(std::vector<int>{9}, r), std::vector<int>{9});
}

} // namespace
