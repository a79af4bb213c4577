#include "core/field/FieldTestKinds.h"
#include "support/ParamName.h"
#include "support/TestWorldTest.h"

#include "core/content/ISlotContent.h"
#include "core/motion/ChipMotion.h"

#include "engine/Transform.h"

#include <cctype>
#include <cmath>

namespace {

using namespace Tessal::GameCore;
using field_test::CountingChip;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

// Length of one frame in seconds; the expected speeds and offsets below are worked out per frame
// with it.
constexpr float kStep = 1.0f / 60.0f;

class ChipMotionTest : public TestWorldTest {
protected:
    void SetUp() override { field_test::RegisterFieldTestKinds(); }

    static TestWorld::Options Counting(PlayingMode mode = PlayingMode::Gravity) {
        TestWorld::Options o;
        o.prototypes = field_test::kFieldTestPrototypes;
        o.specials['C'] = {"CountingChip", SlotContent::Type::Chip, ItemColor::Red};
        o.mode = mode;
        return o;
    }
    // Rows run top first, so the chip gets y = height - 1: a height of 16 puts it at (0, 15).
    static std::vector<std::string> Column(int height, char top) {
        std::vector<std::string> rows(static_cast<size_t>(height), "_");
        rows.front() = std::string(1, top);
        return rows;
    }
};

TEST_F(ChipMotionTest, AFallingChipSpeedsUpFromFourByTwentyPerSecondUpToSeventeenAndLandsOnceCentred) {
    // Sixteen slots: long enough a fall to reach the top speed.
    TestWorld& w = Make(Column(16, 'C'), Counting());
    auto chip = engine::RefCast<CountingChip>(w.At(0, 15).chip());
    ASSERT_TRUE(chip);

    std::vector<float> speeds;
    // A speed of zero is accepted until the first one is recorded, and after that it ends the
    // loop. The limit of 300 frames turns a chip that never stops into a failure instead of a
    // hang.
    for (int i = 0; i < 300 && (speeds.empty() || chip->velocity > 0); ++i) {
        w.Frames(1);
        if (chip->velocity > 0) speeds.push_back(chip->velocity);
    }
    // The speed after n frames is 4 + n / 3, which reaches 17 at n = 39. More than 40 samples
    // therefore include the stage at top speed.
    ASSERT_GT(speeds.size(), 40u);
    // The first recorded speed already contains one step of acceleration: 4 + 1/3, about 4.33.
    EXPECT_NEAR(speeds.front(), 4.0f + 20.0f * kStep, 1e-4);
    bool capped = false;
    for (size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_LE(speeds[i], 17.0f) << "frame " << i;
        if (speeds[i - 1] < 17.0f) {
            EXPECT_NEAR(speeds[i], std::min(17.0f, speeds[i - 1] + 20.0f * kStep), 1e-4) << "frame " << i;
        }
        // The limit is applied as a minimum, which gives 17 itself, so plain equality works.
        capped = capped || speeds[i] == 17.0f;
    }
    EXPECT_TRUE(capped);

    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(chip->slot.get(), &w.At(0, 0));
    EXPECT_EQ(chip->transform().localPosition(), engine::Vec3(0, 0, 0));
    // The chip passes fourteen slots on its way, and none of them may count as a landing.
    EXPECT_EQ(chip->landings, 1);
    auto* clips = dynamic_cast<testing_support::TestWorldAnimator*>(chip->animator.get());
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->Count("Landing"), 1);
    EXPECT_FALSE(chip->falling);
    EXPECT_EQ(chip->velocity, 0.0f);
    EXPECT_FALSE(chip->toLand);
}

// At top speed a frame's step (17 / 60) is wider than the landing window round the centre: a chip
// just outside it on one side would jump to just outside it on the other, for ever, and the field
// would never be still. It lands.
TEST_F(ChipMotionTest, AChipArrivingAtTopSpeedJustOutsideTheCentreStillLands) {
    TestWorld& w = Make({"C"}, Counting());
    auto chip = engine::RefCast<CountingChip>(w.At(0, 0).chip());
    ASSERT_TRUE(chip);
    w.Frames(2);
    chip->velocity = 17;
    chip->toLand = true;
    chip->transform().SetLocalPosition({0, -0.13073f, 0});
    ASSERT_TRUE(w.StepUntil([&] { return !chip->falling && chip->velocity == 0; }, 30, "the chip landing"));
    EXPECT_EQ(chip->transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(chip->landings, 1);
    EXPECT_EQ(chip->slot.get(), &w.At(0, 0));
}

TEST_F(ChipMotionTest, NothingFallsOutsideGravityAndFallsOnceGravityComes) {
    TestWorld& w = Make({"C", "_", "_"}, Counting(PlayingMode::Wait));
    auto chip = w.At(0, 2).chip();
    w.Frames(60);
    EXPECT_EQ(chip->slot.get(), &w.At(0, 2));
    EXPECT_FALSE(chip->falling);
    w.SetMode(PlayingMode::Gravity);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(chip->slot.get(), &w.At(0, 0));
}

TEST_F(ChipMotionTest, NothingFallsAndNoGeneratorFillsWhileContentIsBeingDestroyed) {
    // The generator is at (0, 2), the chip below it at (0, 1), and (0, 0) is free: both a fall and
    // a refill would happen at once without a locker.
    TestWorld& w = Make({"*_", "C_", "_#"}, Counting());
    auto chip = w.At(0, 1).chip();
    // The block stands in for a content in the middle of its destruction.
    ISlotContent::gravityLockers.push_back(w.At(1, 0).block);
    w.Frames(60);
    EXPECT_EQ(chip->slot.get(), &w.At(0, 1));
    EXPECT_FALSE(w.At(0, 2).chip());
    EXPECT_FALSE(IsFieldStill()) << "an empty generator slot keeps gravity running";

    // The list is static and shared by the whole field. Once it is empty the chip drops to (0, 0)
    // and the generator fills the two slots above it.
    ISlotContent::gravityLockers.clear();
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(chip->slot.get(), &w.At(0, 0));
    EXPECT_TRUE(w.At(0, 2).chip());
    EXPECT_TRUE(w.At(0, 1).chip());
}

TEST_F(ChipMotionTest, AGeneratorTurnsWaitIntoGravityByItself) {
    TestWorld& w = Make({"*", "_"}, Counting(PlayingMode::Wait));
    w.Frames(3);
    EXPECT_EQ(w.rule().GetMode(), PlayingMode::Gravity);
    ASSERT_TRUE(w.Settle());
    const std::vector<std::string> board = w.Board();
    // Board writes a chip on the generator's own slot in lower case and the one below in upper
    // case, so both slots are shown to be filled.
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(board[0][0]))) << w.BoardText();
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(board[1][0]))) << w.BoardText();
}

TEST_F(ChipMotionTest, APushIsCutToSixThenShakesAboutTheCentreAndComesToRest) {
    TestWorld& w = Make({"C"}, Counting());
    auto chip = w.At(0, 0).chip();
    w.Frames(2);
    chip->AddImpuls({20, 0, 0});
    w.Frames(1);
    // Moved by the push cut to length 6, then back by its own offset, in one 1/60 s step.
    const float moved = 6.0f * kStep * (1 - kStep);
    // 6 / 60 = 0.1 forward, then a sixtieth of that back, leaves about 0.0983.
    EXPECT_NEAR(chip->transform().localPosition().x, moved, 1e-4);
    EXPECT_TRUE(chip->falling);

    bool crossed = false;
    int frames = 0;
    // Both conditions are needed: the chip is at rest only when it is no longer falling and no
    // push is left. Reaching 600 frames means it never came to rest.
    while ((chip->falling || chip->impuls.Length() > 0) && frames < 600) {
        w.Frames(1);
        ++frames;
        crossed = crossed || chip->transform().localPosition().x < 0;
    }
    EXPECT_TRUE(crossed) << "a spring swings past the centre";
    EXPECT_LT(frames, 600);
    EXPECT_EQ(chip->impuls, engine::Vec3(0, 0, 0));
    EXPECT_EQ(chip->transform().localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(chip->slot.get(), &w.At(0, 0));
}

TEST_F(ChipMotionTest, AChipWithoutASlotIsKilled) {
    TestWorld& w = Make({"C"}, Counting());
    auto chip = w.At(0, 0).chip();
    // From here the chip belongs to no slot, and within two frames it must be gone; the handle
    // then reads as empty.
    chip->ParentRemove();
    w.Frames(2);
    EXPECT_FALSE(chip);
}

struct Contest {
    const char* name;
    std::vector<std::string> rows;
    int2 target, straight, diagonal;
};

class SameTargetTest : public ChipMotionTest, public ::testing::WithParamInterface<Contest> {};

// One slot is the straight target of the chip above it and the diagonal target of its neighbour;
// the chips run in creation order, so the two boards let each of them ask first.
TEST_P(SameTargetTest, TwoChipsAskingForOneSlotInTheSameFrameDoNotBothTakeIt) {
    const Contest& c = GetParam();
    // Wait holds the board until both handles are taken, so the first frame of gravity is the one
    // in which the chips compete.
    TestWorld::Options o = Counting(PlayingMode::Wait);
    o.chipPhysic = "Realistic";
    TestWorld& w = Make(c.rows, o);
    auto straight = w.At(c.straight.x, c.straight.y).chip();
    auto diagonal = w.At(c.diagonal.x, c.diagonal.y).chip();
    w.rule().SetMode(PlayingMode::Gravity);
    w.Frames(1);
    Slot& target = w.At(c.target.x, c.target.y);
    ASSERT_TRUE(target.chip());
    EXPECT_TRUE(target.chip() == straight || target.chip() == diagonal);
    const auto loser = target.chip() == straight ? diagonal : straight;
    // The loser must still own a slot, since a chip without one is killed.
    EXPECT_TRUE(loser->slot);
    EXPECT_NE(loser->slot.get(), &target);

    ASSERT_TRUE(w.Settle());
    int chips = 0;
    for (const auto& [at, slot] : Slot::all)
        chips += slot->chip() ? 1 : 0;
    // R, G and B are all still there: the contest neither lost a chip nor doubled one.
    EXPECT_EQ(chips, 3) << w.BoardText();
    EXPECT_TRUE(target.chip() == straight || target.chip() == diagonal);
    EXPECT_EQ(loser->transform().localPosition(), engine::Vec3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SameTargetTest,
    ::testing::Values(Contest{"TargetOnTheLeft", {"__", "RG", "_B"}, {0, 0}, {0, 1}, {1, 1}},
                      Contest{"TargetOnTheRight", {"__", "GR", "B_"}, {1, 0}, {1, 1}, {0, 1}}),
    testing_support::ByName{});

// At ten times speed a frame moves a falling chip further than a slot: it must still come to
// rest in the lowest free slot of its column, as at normal speed.
TEST_F(ChipMotionTest, AtTenTimesSpeedChipsStillComeToRestInTheirSlots) {
    TestWorld& w = Make({"RG", "__", "B_", "__", "_Y"}, Counting());
    w.engine().time().timeScale = 10;
    ASSERT_TRUE(w.Settle(300));
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"__", "__", "__", "RG", "BY"}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const engine::Vec3 offset = w.At(x, y).chip()->transform().localPosition();
            EXPECT_EQ(offset.x, 0.0f);
            EXPECT_EQ(offset.y, 0.0f);
        }
}

} // namespace
