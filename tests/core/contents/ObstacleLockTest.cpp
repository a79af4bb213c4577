#include "ObstacleTestKit.h"

#include "core/base/Project.h"
#include "core/contents/LockBlock.h"
#include "core/session/LevelRule.h"

#include "support/ParamName.h"

#include <ostream>

namespace obstacles_test {
namespace {

// A row of chips and a red lock of some layers at its right end, as a chain would use it: the lock
// is pressed while the path holds it, the path grows, and the path is released.
class LockTest : public ObstacleTest {
protected:
    LockBlock* lock = nullptr;
    engine::Ref<Slot> lockSlot;

    void BuildRow(const std::string& row, int layers) {
        TestWorld::Options o;
        const int x = static_cast<int>(row.size()) - 1;
        o.design = [x, layers](LevelDesign& d) {
            for (SlotSettings& s : d.slots)
                if (SlotContent* k = s.GetSlotContent("LockBlock"); k && s.position.x == x)
                    k->Item("layer").Int(layers);
        };
        Build({row}, {}, o);
        lockSlot = world->At(x, 0).Self<Slot>();
        lock = dynamic_cast<LockBlock*>(lockSlot->block.get());
        ASSERT_NE(lock, nullptr);
    }
    std::vector<engine::Ref<Slot>> Path(int chips) {
        std::vector<engine::Ref<Slot>> path;
        for (int x = 0; x < chips; ++x)
            path.push_back(world->At(x, 0).Self<Slot>());
        path.push_back(lockSlot);
        return path;
    }
    // The path over the first `chips` slots and the lock grows to its full length, then goes.
    void Chain(int chips, bool pressed = true) {
        if (pressed) lock->OnPress();
        world->session().rule->slot_stack = Path(chips);
        Project::onStackCountChanged.Invoke();
        Project::onReleaseStack.Invoke(Path(chips));
    }
};

// A lock of 3 released with 5 plain chips takes 5 base hits: three take its layers (the third
// starts its destruction) and two give nothing; 1 + 1 + 1 points, and 1 more for each layer change.
TEST_F(LockTest, AChainOfFivePlainChipsBreaksALockOfThree) {
    BuildRow("RRRRRK", 3);
    const int score = world->session().GetScore();
    Chain(5);
    EXPECT_EQ(lock->damage, 5);
    EXPECT_EQ(lockSlot->Hit(HitContext()), 3);
    EXPECT_EQ(world->session().GetScore() - score, 2);
    EXPECT_EQ(lock->damage, 0);
    EXPECT_TRUE(lock->destroying());
    // The chip under it is free as soon as the lock starts to crumble, before its animation ends.
    world->StepUntil([&] { return !lockSlot->block; }, 30, "the lock letting its chip go");
    EXPECT_TRUE(lockSlot->gravity);
    EXPECT_TRUE(lock->destroying());
    ASSERT_TRUE(Finish());
    EXPECT_EQ(world->Board(), std::vector<std::string>{"RRRRRG"});
}

struct LockReleaseCase {
    const char* name;
    int layers;
    int chips;
    bool pressed;
    int points;
    int layersLeft; // 0: destroyed
};
void PrintTo(const LockReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class LockReleaseTest : public LockTest, public ::testing::WithParamInterface<LockReleaseCase> {};

TEST_P(LockReleaseTest, EachPlainChipOfTheReleasedPathTakesOneLayer) {
    const LockReleaseCase& c = GetParam();
    BuildRow(std::string(static_cast<size_t>(c.chips), 'R') + "K", c.layers);
    Chain(c.chips, c.pressed);
    EXPECT_EQ(lockSlot->Hit(HitContext()), c.points);
    EXPECT_EQ(lock->destroying(), c.layersLeft == 0);
    if (c.layersLeft > 0) {
        EXPECT_EQ(lock->layer(), c.layersLeft);
        EXPECT_EQ(lock->counter.shown(), c.layersLeft);
        EXPECT_TRUE(lockSlot->block);
        EXPECT_FALSE(lockSlot->gravity) << "the chip under it stays put";
    }
}

const LockReleaseCase kLockReleaseCases[] = {
    {"TwoChipsOnALockOfFive", 5, 2, true, 2, 3},
    {"ThreeChipsOnALockOfThree", 3, 3, true, 3, 0},
    // A path that never held it: one ordinary hit.
    {"ThreeChipsButNotPressed", 3, 3, false, 1, 2},
    {"OneChipOnALockOfOne", 1, 1, true, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Obstacles, LockReleaseTest, ::testing::ValuesIn(kLockReleaseCases),
                         testing_support::ByName{});

// While held the counter shows what the path still lacks and hides at none; let go, the count.
TEST_F(LockTest, TheCounterShowsWhatThePathStillLacks) {
    BuildRow("RRRRK", 3);
    lock->OnPress();
    world->session().rule->slot_stack = Path(2);
    Project::onStackCountChanged.Invoke();
    EXPECT_EQ(lock->stack, 2);
    EXPECT_EQ(lock->counter.shown(), 1);
    EXPECT_TRUE(lock->counter.visible());
    world->session().rule->slot_stack = Path(4);
    Project::onStackCountChanged.Invoke();
    EXPECT_FALSE(lock->counter.visible());
    lock->OnUnpress();
    EXPECT_TRUE(lock->counter.visible());
    EXPECT_EQ(lock->counter.shown(), 3);
    // Let go, it no longer follows the path.
    world->session().rule->slot_stack = Path(1);
    Project::onStackCountChanged.Invoke();
    EXPECT_EQ(lock->counter.shown(), 3);
}

} // namespace
} // namespace obstacles_test
