// The god bar: 20 chips of the target colour a piece, the colour moving on through the level's
// mask, the fourth piece counting the mission task and opening the next-level popup, the chips
// that fly to the bar and the congratulation after a burst.
#include "GodBarTestKit.h"

#include "app/god/CollectingProjectile.h"
#include "app/god/GodPieceDirector.h"
#include "app/popups/PopupGoNextLevel.h"
#include "app/popups/PopupRating.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/ParamName.h"

#include <string>

namespace {

using namespace god_testing;
using namespace Quorvin;

// Plays the god bar on the engine's clock and checks the chip count, the target colour, the
// pieces' tints and the popups. Chips come in two ways: Arrive counts them directly, for tests
// about pieces, and collectChip sends a projectile, for tests about flight, pooling and the
// congratulation. The god is chosen by the static godIndex when setup runs, so a test sets the
// index first. Most waits are placed just before and just after a moment of the reveal, so a
// change to its timing has to be followed here.
bool IsBlack(engine::Color c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}
bool IsWhite(engine::Color c) {
    return c.r == 1 && c.g == 1 && c.b == 1;
}

// Counted from the 20th chip: the bar is full after 0.3 s, the piece counts at 0.5 s, colour and
// chips are reset at 2 s, and the piece is white by 2.55 s. The reveal itself thus starts at 0.5 s
// and changes the colour 1.5 s later.
TEST_F(GodBarTest, TwentyChipsRevealTheFirstPieceTwoSecondsAfterTheTwentiethAndMoveTheColourOn) {
    meta->setup({ItemColor::Red, ItemColor::Green, ItemColor::Blue});
    ASSERT_TRUE(meta->godPieceDirector);
    for (int i = 0; i < GodPieceDirector::MAX_PIECES; ++i)
        EXPECT_TRUE(IsBlack(PieceColor(i))) << "piece " << i << " starts hidden";
    EXPECT_EQ(meta->textProgress->text(), "0%");

    Arrive(19);
    Seconds(0.5);
    // 19 / 20 = 0.95; the half second lets the bar finish its 0.3 s move first.
    EXPECT_EQ(meta->textProgress->text(), "95%");
    EXPECT_FLOAT_EQ(meta->barValue(), 0.95f);
    Seconds(3);
    EXPECT_EQ(meta->pieceCollected, 0) << "19 chips reveal nothing";

    Arrive(1);
    EXPECT_EQ(meta->textProgress->text(), "95%") << "the bar moves over 0.3 s";
    Seconds(0.45);
    EXPECT_EQ(meta->textProgress->text(), "100%");
    EXPECT_EQ(meta->pieceCollected, 0) << "the reveal waits half a second";
    // Chips still in the air when the piece is won count past 20 and are dropped by the reset.
    Arrive(2);
    EXPECT_EQ(meta->chipCollected, 22);
    Seconds(0.1);
    EXPECT_EQ(meta->pieceCollected, 1);
    // pieceCollected is ahead of what the player sees: it already says 1 while the target is still
    // red and the piece still black.
    Seconds(1.35); // 1.9 s after the 20th
    EXPECT_EQ(meta->targetColor, ItemColor::Red);
    EXPECT_TRUE(IsBlack(PieceColor(0)));
    Seconds(0.15); // 2.05 s
    EXPECT_EQ(meta->targetColor, ItemColor::Green);
    EXPECT_EQ(meta->chipCollected, 0);
    EXPECT_EQ(meta->textProgress->text(), "0%");
    EXPECT_EQ(meta->targetChipIcon->sprite(), "chip_green");
    Seconds(0.5);
    EXPECT_TRUE(IsWhite(PieceColor(0)));
    for (int i = 1; i < GodPieceDirector::MAX_PIECES; ++i)
        EXPECT_TRUE(IsBlack(PieceColor(i))) << "piece " << i;
    // Long enough for another wait and reveal, had the two extra chips been carried over.
    Seconds(5);
    EXPECT_EQ(meta->pieceCollected, 1) << "the chips past 20 never reveal a second piece";
}

struct ColourCase {
    const char* name;
    std::vector<ItemColor> mask;
    std::vector<ItemColor> targets; // the target before the first piece and after each of three
};

const ColourCase kColourCases[] = {
    {"NextInTheMasksOrder",
     {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow},
     {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow}},
    {"BackToTheFirstAfterTheLast",
     {ItemColor::Purple, ItemColor::Orange},
     {ItemColor::Purple, ItemColor::Orange, ItemColor::Purple, ItemColor::Orange}},
    {"OneColourStays",
     {ItemColor::Blue},
     {ItemColor::Blue, ItemColor::Blue, ItemColor::Blue, ItemColor::Blue}},
};

// WithParamInterface rather than TestWithParam, because GodBarTest already derives from
// ::testing::Test and a second Test base would make the fixture ambiguous.
class TargetColours : public GodBarTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TargetColours, FollowTheMaskAfterEachPiece) {
    const ColourCase& c = GetParam();
    meta->setup(c.mask);
    std::vector<ItemColor> seen{meta->targetColor};
    // Three pieces, not four: the fourth completes the god and leads to the next-level popup
    // instead of another colour. With a mask of two, the third piece already shows the step from
    // the last colour back to the first.
    for (int piece = 0; piece < 3; ++piece) {
        CompletePiece();
        seen.push_back(meta->targetColor);
    }
    EXPECT_EQ(seen, c.targets);
}

INSTANTIATE_TEST_SUITE_P(Masks, TargetColours, ::testing::ValuesIn(kColourCases), testing_support::ByName{});

TEST_F(GodBarTest, TheFourthPieceCountsTheGodPuzzleOnceAndOpensTheNextLevelPopupFourAndAHalfSecondsLater) {
    // Has to come before setup, which picks the god from it; the index counts from 0 and the names
    // from 1, so 3 gives God4.
    GizaProgressMeta::godIndex = 3;
    meta->setup({ItemColor::Red, ItemColor::Green});
    ASSERT_EQ(meta->godPieceDirector->gameObject().name(), "God4");
    for (int piece = 0; piece < 3; ++piece)
        CompletePiece();
    ASSERT_EQ(meta->pieceCollected, 3);
    EXPECT_TRUE(missions.empty());

    Arrive(20);
    // The reveal starts 0.5 s after the 20th chip, so this is 0.05 s into it. The times noted
    // below count from that start: the finished god shows at 2.5 s and the popup at 4.5 s.
    Seconds(0.55); // the reveal has begun
    ASSERT_EQ(meta->pieceCollected, 4);
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0], std::make_pair(MissionType::GodPuzzle, 1));
    Seconds(2.35); // 2.4 s into the reveal
    EXPECT_FALSE(meta->godPieceDirector->isFinishedShown());
    Seconds(0.2); // 2.6 s
    EXPECT_TRUE(meta->godPieceDirector->isFinishedShown());
    EXPECT_TRUE(meta->godPieceDirector->animator->IsPlaying(GodPieceDirector::kFinishedClip));
    EXPECT_FALSE(global->isAlreadyShown<PopupGoNextLevel>());
    Seconds(1.8); // 4.4 s
    EXPECT_FALSE(global->isAlreadyShown<PopupGoNextLevel>());
    Seconds(0.15); // 4.55 s
    ASSERT_TRUE(global->isAlreadyShown<PopupGoNextLevel>());
    auto* popup = global->GOCache["PopupGoNextLevel"]->GetComponent<PopupGoNextLevel>();
    EXPECT_EQ(popup->godIndex, 3) << "the popup shows the god just completed";
    ASSERT_TRUE(popup->god);
    EXPECT_EQ(popup->god->gameObject().name(), "God4");
    EXPECT_TRUE(popup->god->isFinishedShown());
    // The index moves on when the popup opens, so the popup has to keep the completed god's index,
    // 3, for itself.
    EXPECT_EQ(GizaProgressMeta::godIndex, 4) << "the next level shows the next god";
    // Enough chips for two more pieces, and more time than a reveal and its popup took above.
    Arrive(40);
    Seconds(6);
    EXPECT_EQ(missions.size(), 1u) << "chips after the fourth piece reveal nothing more";
    EXPECT_EQ(GizaProgressMeta::godIndex, 4);
}

TEST_F(GodBarTest, AfterTheFifthGodTheFirstComesAgain) {
    GizaProgressMeta::godIndex = 4;
    meta->setup({ItemColor::Yellow});
    ASSERT_EQ(meta->godPieceDirector->gameObject().name(), "God5");
    for (int piece = 0; piece < 4; ++piece)
        CompletePiece();
    // The popup comes 0.5 + 4.5 = 5 s after the last chip. CompletePiece has already waited 2.6 s,
    // and 2.5 more make 5.1 s, so the index has just wrapped from 4 to 0.
    Seconds(2.5);
    EXPECT_EQ(GizaProgressMeta::godIndex, 0);
    meta->setup({ItemColor::Yellow});
    EXPECT_EQ(meta->godPieceDirector->gameObject().name(), "God1");
    EXPECT_EQ(meta->pieceCollected, 0);
}

TEST_F(GodBarTest, ChipsOfOtherColoursAreIgnored) {
    meta->setup({ItemColor::Red, ItemColor::Blue});
    CongratCounter congrats(engine);
    // Blue is in the mask but is not the target yet, so being in the level is not enough. A
    // refused chip does not even create a projectile.
    meta->collectChip(ItemColor::Blue, {0, -3, 0});
    meta->collectChip(ItemColor::Uncolored, {0, -3, 0});
    Seconds(3);
    EXPECT_EQ(meta->chipCollected, 0);
    EXPECT_EQ(meta->projectilePooler.size(), 0u);
    EXPECT_TRUE(congrats.frames.empty());
}

TEST_F(GodBarTest, AChipFliesToTheIconAtTenUnitsASecondAndCountsOnArrival) {
    meta->setup({ItemColor::Red});
    const engine::Vec3 from{0, -4, 0};
    meta->collectChip(ItemColor::Red, from);
    ASSERT_EQ(meta->projectilePooler.flying(), 1u);
    // Its flight time from the distance, as the bar sees it.
    const engine::CameraView view = engine.Service<engine::Graphics>().view();
    // The icon lives in UI space and the chip in world space, so its centre goes from UI to design
    // to world coordinates before the distance is taken.
    const engine::Vec2 icon =
        engine::ui::UiSystem::UiToDesign(meta->targetChipIcon->rectTransform().UiBounds().center());
    const engine::Vec3 iconWorld = view.DesignToWorld(icon);
    const double seconds = std::hypot(iconWorld.x - from.x, iconWorld.y - from.y) / 10.0;
    // Keeps the next wait meaningful: with a very short flight, stopping 0.1 s before the arrival
    // would test next to nothing.
    ASSERT_GT(seconds, 0.3);
    Seconds(seconds - 0.1);
    EXPECT_EQ(meta->chipCollected, 0) << "still in the air";
    Seconds(0.15);
    EXPECT_EQ(meta->chipCollected, 1);
    // A landed projectile no longer counts as flying, but it is not free for reuse until its trail
    // has faded. Without the wait below, the next chip could need a second one.
    EXPECT_EQ(meta->projectilePooler.flying(), 0u);
    Seconds(1.1); // its trail fades and it goes back to the pool
    meta->collectChip(ItemColor::Red, from);
    EXPECT_EQ(meta->projectilePooler.size(), 1u) << "the idle projectile is reused";
}

TEST_F(GodBarTest, AChipWhoseTargetDiesOnTheWayStillCountsAndItsProjectileGoes) {
    meta->setup({ItemColor::Red});
    meta->collectChip(ItemColor::Red, {0, -4, 0});
    meta->collectChip(ItemColor::Red, {1, -4, 0});
    ASSERT_EQ(meta->projectilePooler.flying(), 2u);
    // 5 frames are about 0.08 s, so both chips are still on their way when the icon is destroyed.
    Frames(5);
    engine.world().DestroyImmediate(meta->targetChipIcon->gameObject());
    Frames(2);
    EXPECT_EQ(meta->chipCollected, 2);
    EXPECT_EQ(meta->projectilePooler.flying(), 0u);
    // The true includes inactive objects; without it the hidden projectiles would not be found and
    // the loop would check nothing.
    for (CollectingProjectile* p : engine.world().FindObjectsOfType<CollectingProjectile>(true))
        EXPECT_FALSE(p->gameObject().activeSelf()) << "hidden, not left hanging";
    // A chip with nothing to fly to counts at once.
    meta->collectChip(ItemColor::Red, {0, -4, 0});
    // Checked without stepping a frame, so the count has to rise inside collectChip itself.
    EXPECT_EQ(meta->chipCollected, 3);
}

TEST_F(GodBarTest, ABurstOfChipsGivesOneCongratulationATenthOfASecondAfterItsLastChip) {
    meta->setup({ItemColor::Green});
    CongratCounter congrats(engine);
    meta->collectChip(ItemColor::Green, {0, -4, 0});
    Frames(3); // 0.05 s
    const int64_t second = engine.time().frameCount;
    meta->collectChip(ItemColor::Green, {0.7f, -4, 0});
    Seconds(1);
    ASSERT_EQ(congrats.frames.size(), 1u);
    // A tenth of a second is 6 frames at 60 a second. The second chip comes 3 frames after the
    // first, so a delay that did not restart would end about 3 frames after it, outside the 6 ± 1
    // allowed. The time runs from the collectChip call, not from the chip's arrival.
    EXPECT_NEAR(static_cast<double>(congrats.frames[0] - second), 6.0, 1.0);
}

struct RatingCase {
    const char* name;
    bool cashOut;
    int lastDay;
    bool rated;
    bool shown;
};

// The kit fixes today as day 5, so a last day of 4 allows the prompt and 5 does not. Each refusing
// case differs from the first one in a single field, which shows that each condition blocks on its
// own.
const RatingCase kRatingCases[] = {
    {"CashOutOnAndNotAskedToday", true, 4, false, true},
    {"CashOutOff", false, 4, false, false},
    {"AlreadyAskedToday", true, 5, false, false},
    {"AlreadyRated", true, 4, true, false},
};

class RatingAfterTheSecondPiece : public GodBarTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingAfterTheSecondPiece, OpensOnlyWhenCashOutIsOnAndTheDayAllows) {
    const RatingCase& c = GetParam();
    // Set in the test body because the fixture's SetUp resets all three and would overwrite
    // earlier values.
    RdmHelper::isRdmEnabled = c.cashOut;
    RatingHelper::lastDayRequestRating = c.lastDay;
    RatingHelper::alreadyRated = c.rated;
    meta->setup({ItemColor::Red, ItemColor::Blue});
    CompletePiece();
    EXPECT_FALSE(global->isAlreadyShown<PopupRating>()) << "not after the first piece";
    CompletePiece();
    EXPECT_EQ(global->isAlreadyShown<PopupRating>(), c.shown);
    if (c.shown) {
        EXPECT_EQ(RatingHelper::lastDayRequestRating, 5) << "the prompt marks today";
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, RatingAfterTheSecondPiece, ::testing::ValuesIn(kRatingCases),
                         testing_support::ByName{});

TEST_F(GodBarTest, ALevelWithNoColoursTakesNoChips) {
    // An empty mask is accepted and leaves no colour to collect, so the red chip is ignored and
    // the bar stays at zero.
    meta->setup({});
    meta->collectChip(ItemColor::Red, {0, -4, 0});
    Seconds(2);
    EXPECT_EQ(meta->chipCollected, 0);
    EXPECT_EQ(meta->textProgress->text(), "0%");
}

} // namespace
