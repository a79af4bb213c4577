// Level goals counting what play destroys on literal boards, their counters, their completion and
// failure, and their progress through a saved session.

#include "core/base/Project.h"
#include "core/content/IContentSound.h"
#include "core/contents/CollectionEffect.h"
#include "core/contents/CollectionGoal.h"
#include "core/contents/ColorCollectionGoal.h"
#include "core/contents/StarsGoal.h"
#include "core/contents/TimerGoal.h"
#include "core/level/DeepLevelDirection.h"

#include "GoalTestKit.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <algorithm>

namespace {

using namespace goals_test;
using obstacles_test::Layers;
using obstacles_test::Under;

// A sound player that records the names asked of it.
class RecordingSound : public engine::Component, public IContentSound {
public:
    // Play appends each name it is given, so repeats are kept and a test can check how often a
    // clip was asked for as well as which one.
    std::vector<std::string> played;
    void Play(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> GetClipNames() const override { return {}; }
};

// One row of the table below: the goal, the rows of chips from top to bottom, the obstacle layers
// by cell, the cells to hit, and the number the goal should still want afterwards. Cells are (x,
// y) with y = 0 in the bottom row.
struct CollectionCase {
    std::string name;
    GoalSetup goal;
    std::vector<std::string> board;
    Layers under;
    std::vector<int2> matched;
    int left;
};

// GoogleTest finds PrintTo by argument lookup and uses it to describe the parameter in a failure
// message. Without it the struct would be dumped as raw bytes.
void PrintTo(const CollectionCase& c, std::ostream* os) {
    *os << c.name;
}

class CollectionCount : public GoalTest, public ::testing::WithParamInterface<CollectionCase> {};

// The goal and its counter must agree after the board has come to rest: Remaining, IsComplete and
// the counter's complete flag are all compared with the same expected number.
TEST_P(CollectionCount, CountsWhatItsPrototypeLosesAndShowsWhatIsLeft) {
    const CollectionCase& c = GetParam();
    Play(c.board, {c.goal}, c.under);
    auto* goal = Goal<CollectionGoal>();
    ASSERT_TRUE(goal);
    // The counter is subscribed before the hits, because what it holds later has to come from the
    // goal's own updates and not from a fresh refresh by the test.
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    ASSERT_EQ(counters.size(), 1u);

    Match(c.matched);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(goal->Remaining(), c.left);
    EXPECT_EQ(goal->IsComplete(), c.left == 0);
    EXPECT_FALSE(goal->IsFailed());
    EXPECT_EQ(counters[0]->complete, c.left == 0);
    // The text is compared only while something is still wanted. A complete counter hides its
    // number behind a tick, so its text is no longer what the player reads.
    if (c.left > 0) {
        EXPECT_EQ(Shown(counters[0]), std::to_string(c.left));
    }
}

// A chip or bomb goal starts from its count parameter, so five wanted and three destroyed leaves
// 2. The glass and ice cases give no parameters, and their number comes from what lies on the
// board: two glasses with one broken leave 1, while a glass of two layers hit once still counts as
// 1. IceBroken hits the ice cell itself and leaves the red chips alone.
INSTANTIATE_TEST_SUITE_P(
    Goals, CollectionCount,
    ::testing::Values(
        CollectionCase{
            "ThreeChipsOfThree", {"ChipGoal", {{"count", 3}}}, {"RRRG"}, {}, {{0, 0}, {1, 0}, {2, 0}}, 0},
        CollectionCase{
            "ThreeChipsOfFive", {"ChipGoal", {{"count", 5}}}, {"RRRG"}, {}, {{0, 0}, {1, 0}, {2, 0}}, 2},
        // A count never goes below nothing.
        CollectionCase{"FourChipsOfTwo",
                       {"ChipGoal", {{"count", 2}}},
                       {"RRRR"},
                       {},
                       {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                       0},
        // Chips are no bombs: the bomb goal waits for a bomb.
        CollectionCase{
            "ChipsAreNoBomb", {"BombGoal", {{"count", 1}}}, {"RRRS"}, {}, {{0, 0}, {1, 0}, {2, 0}}, 1},
        CollectionCase{"ABomb", {"BombGoal", {{"count", 1}}}, {"GGSB"}, {}, {{2, 0}}, 0},
        // Every glass of the board: the one left unbroken is still wanted.
        CollectionCase{"OneGlassOfTwo",
                       {"GlassGoal", {}},
                       {"RRRG"},
                       {{{0, 0}, {"Glass", 1}}, {{3, 0}, {"Glass", 1}}},
                       {{0, 0}, {1, 0}, {2, 0}},
                       1},
        CollectionCase{"EveryGlass",
                       {"GlassGoal", {}},
                       {"RRRG"},
                       {{{0, 0}, {"Glass", 1}}, {{1, 0}, {"Glass", 1}}},
                       {{0, 0}, {1, 0}, {2, 0}},
                       0},
        // A hit that only cracks a layer destroys nothing.
        CollectionCase{"GlassLosesALayer",
                       {"GlassGoal", {}},
                       {"RRRG"},
                       {{{0, 0}, {"Glass", 2}}},
                       {{0, 0}, {1, 0}, {2, 0}},
                       1},
        CollectionCase{"IceBroken", {"IceGoal", {}}, {"RRRI"}, {}, {{3, 0}}, 0}),
    testing_support::ByName());

// Follows the count frame by frame while pictures fly to the counter. The count may drop only when
// a picture arrives, not when its chip is destroyed, and the three arrivals have to fall in
// separate steps.
TEST_F(GoalTest, ACollectionWithAFlyInEffectCountsEachTargetAsItArrives) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{};
    // A column of three: each picture has a row farther to fly than the one above it.
    Play({"RG", "RY", "RG", "BY"}, {{"ChipGoal", {{"count", 3}}}}, {}, o);
    auto* goal = Goal<CollectionGoal>();
    ASSERT_TRUE(goal && goal->collectionEffect);
    std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    // Far above the board, as the panel puts it.
    counters[0]->nodeTarget->SetAnchoredPosition({0, 800});
    int started = 0;
    Project::onSlotContentPrepareToDestroy.AddListener([&](const engine::Ref<ISlotContent>&) { ++started; });

    Match({{0, 1}, {0, 2}, {0, 3}});
    // Starts with the count before any arrival and grows only when the count changes. Two arrivals
    // within one step would leave a gap, such as 3, 1, 0, and fail the comparison with 3, 2, 1, 0.
    std::vector<int> seen{goal->count};
    bool allInTheAir = false;
    // The condition runs on each step and doubles as the observer, so its expectations are checked
    // throughout the flight. It ends at a count of zero, or fails after 600 steps.
    ASSERT_TRUE(world->StepUntil(
        [&] {
            // All three chips gone, all three pictures in the air, nothing counted yet.
            if (started == 3 && goal->count == 3 && ILiveContent::Count<CollectionEffect>() == 3)
                allInTheAir = true;
            // The state above lasts just a few frames, which is why it is kept in a flag, whereas
            // changes of the count are collected here for the comparison after the loop.
            if (seen.back() != goal->count) seen.push_back(goal->count);
            EXPECT_EQ(Shown(counters[0]), std::to_string(goal->count)) << "the counter follows the arrivals";
            return goal->count == 0;
        },
        600, "three arrivals"));
    EXPECT_TRUE(allInTheAir) << "nothing counts before its picture arrives";
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(counters[0]->complete);
    // Completion swaps the two objects of the counter: the number is switched off and the tick is
    // switched on.
    EXPECT_FALSE(counters[0]->counter->gameObject().activeSelf());
    EXPECT_TRUE(counters[0]->tick->gameObject().activeSelf());
}

// An effect killed in flight must still deliver its target, or the goal would wait for a chip that
// is already gone. Five wanted less three killed effects gives 2 at once.
TEST_F(GoalTest, ACollectionEffectRemovedOnItsWayStillCounts) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{};
    Play({"RRRB"}, {{"ChipGoal", {{"count", 5}}}}, {}, o);
    auto* goal = Goal<CollectionGoal>();
    ASSERT_TRUE(goal);
    std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    counters[0]->nodeTarget->SetAnchoredPosition({0, 900});
    Match({{0, 0}, {1, 0}, {2, 0}});
    // The wait ends as soon as one effect exists, so that they are killed well before they could
    // reach the distant counter.
    ASSERT_TRUE(
        world->StepUntil([] { return ILiveContent::Contains<CollectionEffect>(); }, 60, "the effects"));
    for (const engine::Ref<CollectionEffect>& e : ILiveContent::GetAll<CollectionEffect>())
        e->Kill();
    EXPECT_EQ(goal->count, 2);
    ASSERT_TRUE(Finish());
    // Checked again after the board has settled: a target counted when its effect was killed must
    // not be counted a second time.
    EXPECT_EQ(goal->count, 2);
}

// GetAssess rates a slot for a rocket looking for a target. The slot with a live glass is worth 10
// more than its chip, and the slot without one is worth the chip alone.
TEST_F(GoalTest, RocketsAssessEveryInstanceOfTheTargetNotThePrototype) {
    Play({"RGB"}, {{"GlassGoal", {}}}, {{{1, 0}, {"Glass", 2}}});
    auto* goal = Goal<CollectionGoal>();
    ASSERT_TRUE(goal);
    // The chip's reward is read from the board and not written as a number, so the test holds
    // whatever reward the chip prototype carries.
    const int chipReward = world->At(0, 0).chip()->destroyable()->destroyReward();
    EXPECT_EQ(goal->GetAssess(world->At(0, 0)), chipReward);
    EXPECT_EQ(goal->GetAssess(world->At(1, 0)), 10 + chipReward);
    // The prototype itself is no target, even though it is "the same content".
    EXPECT_FALSE(goal->IsTarget(*goal->target));
}

// The glass cells are given in rows of the whole nine-row level, not of the window. The change is
// what the goal asks for, and the window is where the session ends up, and the two differ when the
// move would pass the bottom.
struct DeepCase {
    std::string name;
    std::vector<int2> glass;
    int change;
    int window; // the window's lowest row after the update
};

void PrintTo(const DeepCase& c, std::ostream* os) {
    *os << c.name;
}

class CollectionDeepLevel : public GoalTest, public ::testing::WithParamInterface<DeepCase> {};

// A nine-row level seen through a three-row window that starts at the top (rows 6 to 8).
TEST_P(CollectionDeepLevel, TheWindowGoesDownToTheHighestTargetOutOfSight) {
    const DeepCase& c = GetParam();
    Layers under;
    for (int2 at : c.glass)
        under[at] = Under{"Glass", 1};
    TestWorld::Options o;
    // Nine rows less the three visible ones put the window's lowest row at 6, which is the
    // starting index asserted below.
    o.design = [](LevelDesign& d) {
        d.deep = true;
        d.deepHeight = 9;
        d.fieldSize = {2, 3};
    };
    Play({"RG", "BY", "GR", "YB", "RG", "BY", "GR", "YB", "RG"}, {{"GlassGoal", {}}}, under, o);
    auto* goal = Goal<CollectionGoal>();
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->GetDirection(), DeepLevelDirection::Down);
    ASSERT_EQ(SessionInfo::current->deepIndex, 6);
    // The change brings the highest target to the window's top row. With glass at row 4 and the
    // top row at 8 it is 4 - 8 = -4, so the window moves from 6 to 2 and shows rows 2 to 4. Glass
    // at row 0 gives -8, and the update stops at 0 instead of -2. A target already in sight gives
    // 0, whatever lies below it.
    EXPECT_EQ(goal->ChangeDeepIndex(), c.change);
    SessionInfo::current->DeepIndexUpdate(false);
    EXPECT_EQ(SessionInfo::current->deepIndex, c.window);
}

INSTANTIATE_TEST_SUITE_P(Goals, CollectionDeepLevel,
                         ::testing::Values(
                             // Nothing left anywhere: no highest target to go to.
                             DeepCase{"NoTarget", {}, 0, 6}, DeepCase{"InSight", {{1, 7}, {0, 2}}, 0, 6},
                             DeepCase{"Below", {{0, 4}, {1, 1}}, -4, 2},
                             // Never below the level's bottom row.
                             DeepCase{"AtTheBottom", {{1, 0}}, -8, 0}),
                         testing_support::ByName());

// The number in a count_ parameter is a colour index: 0 is red and 2 is blue here. The plain count
// is one past the highest index, so 3 covers indices 0 to 2. Index 1 has no parameter and
// therefore gets neither an entry nor a counter.
TEST_F(GoalTest, AColourCollectionCountsOnlyTheColoursStillWanted) {
    Play({"RRBBBG", "GYRYGY"}, {{"ColorCollectionGoal", {{"count", 3}, {"count_0", 2}, {"count_2", 0}}}});
    auto* goal = Goal<ColorCollectionGoal>();
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->colorTarget, (std::map<ItemColor, int>{{ItemColor::Red, 2}, {ItemColor::Blue, 0}}));
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    ASSERT_EQ(counters.size(), 2u);
    const engine::Ref<TargetCounter> red = goal->colorCounters[ItemColor::Red];
    const engine::Ref<TargetCounter> blue = goal->colorCounters[ItemColor::Blue];
    EXPECT_EQ(Shown(red), "2");
    // A colour that starts at zero is complete from the first refresh, before anything has been
    // destroyed.
    EXPECT_TRUE(blue->complete);
    EXPECT_EQ(goal->colorCounters[ItemColor::Red]->color(), ItemColor::Red);

    // These three cells are blue, a colour with nothing left to collect, so the number for red has
    // to stay at 2.
    Match({{2, 1}, {3, 1}, {4, 1}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(goal->colorTarget[ItemColor::Red], 2);
    EXPECT_FALSE(goal->IsComplete());
    Match({{0, 1}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Shown(red), "1");
    // Both cells held red when the board was set up, while one red is still wanted. The surplus
    // hit must not take the count below zero or keep the goal from completing.
    Match({{1, 1}, {2, 0}});
    ASSERT_TRUE(Finish());
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(red->complete);
}

// Runs a timer of 12 seconds down to nothing and checks what it does on the way: the text, the
// ticking sound near the end, and the failure that moves the rule on to checking its targets.
TEST_F(GoalTest, ATimerAloneTicksItsLastSecondsAndFailsAtZero) {
    TestWorld::Options o;
    o.mode = PlayingMode::Wait;
    Play({"RGB"}, {{"TimerGoal", {{"timer", 12}}}}, {}, o);
    auto* goal = Goal<TimerGoal>();
    ASSERT_TRUE(goal);
    // The player sits on the goal's own object and replaces the goal's sound, so the names
    // requested while time runs end up in the recorded list.
    auto& sound = goal->gameObject().AddComponent<RecordingSound>();
    goal->sound = sound.Self<IContentSound>();
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    EXPECT_EQ(Shown(counters[0]), "0:12");

    // Steps are counted at 60 frames a second. Going from 12 to 7 takes about five seconds, and
    // the limit of seven leaves room for a late start.
    ASSERT_TRUE(world->StepUntil([&] { return goal->time == 7; }, 60 * 7, "five seconds"));
    EXPECT_EQ(Shown(counters[0]), "0:07");
    EXPECT_FALSE(goal->IsFailed());
    // The rule began in Wait, so leaving that mode is the sign that the timer has acted. Waiting
    // for the text or for the time alone would not show that the level reacts.
    ASSERT_TRUE(
        world->StepUntil([&] { return world->rule().mode != PlayingMode::Wait; }, 60 * 10, "the time out"));
    EXPECT_EQ(world->rule().mode, PlayingMode::TargetChecking);
    EXPECT_TRUE(goal->IsFailed());
    EXPECT_FALSE(goal->IsComplete()) << "a timer with nothing else to reach does not pass";
    EXPECT_TRUE(SessionInfo::current->IsFaildedTarget());
    // Ten ticks out of twelve seconds: the first seconds pass in silence, and each of the last ten
    // asks for the clip once.
    EXPECT_EQ(sound.played, std::vector<std::string>(10, "TickTock"));
    EXPECT_EQ(Shown(counters[0]), "0:00");
}

// A timer beside another goal passes when that goal is done, keeps the time it had left, and
// leaves the rule in Wait, unlike a timer that runs out.
TEST_F(GoalTest, ATimerPassesOnceTheOtherGoalsAreDoneAndStops) {
    TestWorld::Options o;
    o.mode = PlayingMode::Wait;
    Play({"RRRG"}, {{"TimerGoal", {{"timer", 75}}}, {"ChipGoal", {{"count", 3}}}}, {}, o);
    auto* timer = Goal<TimerGoal>(0);
    ASSERT_TRUE(timer);
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*timer);
    // Shown as minutes and seconds: 75 is one minute and 15 seconds.
    EXPECT_EQ(Shown(counters[0]), "1:15");
    // A little over two seconds with the chips still wanted. The timer must not pass merely
    // because it has time left.
    world->Frames(60 * 2 + 10);
    EXPECT_FALSE(timer->IsComplete());
    Match({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(Finish());
    // Slightly more than a second, so that the timer, which counts in whole seconds, has had a
    // turn since the chips were collected.
    world->Frames(70);
    EXPECT_TRUE(timer->IsComplete());
    const int left = timer->time;
    // Three more seconds would take 3 off a running timer, so an unchanged time shows that it has
    // stopped.
    world->Frames(60 * 3);
    EXPECT_EQ(timer->time, left) << "a complete timer stops";
    EXPECT_TRUE(counters[0]->complete);
    EXPECT_EQ(world->rule().mode, PlayingMode::Wait);
}

// The counter shows the stars still missing: 3 at the start and 1 once the second star's score is
// reached. The goal completes at the third star's score and not a point earlier.
TEST_F(GoalTest, StarsAreCompleteExactlyAtTheThirdStarScore) {
    Play({"RGB"}, {{"StarsGoal", {}}});
    auto* goal = Goal<StarsGoal>();
    ASSERT_TRUE(goal);
    SessionInfo& session = *SessionInfo::current;
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*goal);
    EXPECT_EQ(Shown(counters[0]), "3");
    session.AddScorePoint(session.design->secondStarScore);
    EXPECT_EQ(Shown(counters[0]), "1") << "refreshed on the star reached";
    // Brings the score to one below the third star whatever it is now. With a threshold of 300 and
    // a score of 200, for example, it adds 99 and stops at 299, and the next single point decides.
    session.AddScorePoint(session.design->thirdStarScore - session.score - 1);
    EXPECT_FALSE(goal->IsComplete());
    session.AddScorePoint(1);
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_TRUE(counters[0]->complete);
    // Play never ends a level on its goals.
    EXPECT_FALSE(session.IsCompleteTarget());
}

// Each kind of goal is taken to a state that differs from its setup, or in the case of glass left
// untouched, then saved and restored on a new field. The restored goals must show the progress and
// not the starting numbers.
TEST_F(GoalTest, GoalsKeepTheirProgressThroughASavedSession) {
    Play({"RRRGB", "BGYBY"},
         {{"ChipGoal", {{"count", 5}}},
          {"ColorCollectionGoal", {{"count", 4}, {"count_1", 3}, {"count_3", 2}}},
          {"TimerGoal", {{"timer", 90}}},
          {"GlassGoal", {}}},
         {{{4, 1}, {"Glass", 1}}, {{0, 0}, {"Glass", 1}}});
    // Three reds and then the green at (1, 0) make four chips, so the chip goal falls from 5 to 1
    // and green from 3 to 2. Yellow and both glasses are not hit.
    Match({{0, 1}, {1, 1}, {2, 1}});
    Match({{1, 0}});
    ASSERT_TRUE(Finish());
    ASSERT_EQ(Goal<CollectionGoal>(0)->count, 1);
    ASSERT_EQ(Goal<ColorCollectionGoal>(1)->colorTarget[ItemColor::Green], 2);
    // Set by hand so that the saved time differs from the 90 it started with. Reading back 90
    // would mean that the setup was restored and not the progress.
    Goal<TimerGoal>(2)->time = 40;

    std::shared_ptr<SessionInfo> restored = RestoreOnNewField(SessionInfo::current->ToXml());
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->GetGoals().size(), 4u);
    // The goals have to be fetched again: removing the old field killed the earlier ones, so a
    // pointer taken before the restore must not be used.
    auto* chips = Goal<CollectionGoal>(0);
    auto* colours = Goal<ColorCollectionGoal>(1);
    auto* timer = Goal<TimerGoal>(2);
    auto* glass = Goal<CollectionGoal>(3);
    ASSERT_TRUE(chips && colours && timer && glass);
    EXPECT_EQ(chips->count, 1);
    EXPECT_EQ(colours->colorTarget,
              (std::map<ItemColor, int>{{ItemColor::Green, 2}, {ItemColor::Yellow, 2}}));
    EXPECT_EQ(timer->time, 40);
    EXPECT_EQ(glass->Remaining(), 2);

    // Play goes on counting from there.
    const std::vector<engine::Ref<TargetCounter>> counters = Counters(*chips);
    // One hit serves two goals, because the cell at (0, 0) holds a chip on top of a glass: the
    // last wanted chip is counted and the glasses go from 2 to 1.
    Match({{0, 0}});
    ASSERT_TRUE(Finish());
    EXPECT_EQ(chips->count, 0);
    EXPECT_TRUE(counters[0]->complete);
    EXPECT_EQ(glass->Remaining(), 1);
}

// A saved element, the parameters that should come out of it in the order they are read, and a
// part of the error it should log. A case with no such text must log no error.
struct SavedGoalCase {
    std::string name;
    std::string element;
    std::vector<std::pair<std::string, int>> parameters;
    std::string logged;
};

void PrintTo(const SavedGoalCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedGoalRead : public GoalTest, public ::testing::WithParamInterface<SavedGoalCase> {};

// A save edited or damaged on the device gives goals only the values that make sense.
TEST_P(SavedGoalRead, TakesOnlyValuesInRange) {
    const SavedGoalCase& c = GetParam();
    // No goals are played here. The world is built because it loads Goals.xml, from which the
    // prototype is looked up by the element's name.
    Play({"RGB"}, {});
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.element.c_str()));
    pugi::xml_node element = document.first_child();
    engine::Ref<ILevelGoal> prototype = Content::GetPrefab<ILevelGoal>(element.name());
    ASSERT_TRUE(prototype);
    // Capturing starts after the world is built and the prototype is found, so errors logged
    // earlier do not affect the result.
    testing_support::LogCapture log;
    LevelGoalInfo info(prototype);
    prototype->Deserialize(element, info);
    std::vector<std::pair<std::string, int>> read;
    for (const LevelParameter& p : info.parameters)
        read.emplace_back(p.name, p.Int());
    // The comparison includes order: a colour goal yields its count_ entries first and the plain
    // count last.
    EXPECT_EQ(read, c.parameters);
    if (c.logged.empty()) {
        EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
    } else {
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
    }
}

// The colour cases show how the plain count is derived: it is the highest accepted index plus one,
// not the number of colours. A list of 0 and 3 gives 4. In "0,6,-1" just index 0 is accepted,
// which gives 1, and in "x,1" the 1 is kept, which gives 2. When index 2 is listed without its
// count_2 nothing is accepted and the count is 0, and count_0 is ignored because index 0 is not in
// the list.
INSTANTIATE_TEST_SUITE_P(
    Goals, SavedGoalRead,
    ::testing::Values(
        SavedGoalCase{"Count", R"(<ChipGoal count="4"/>)", {{"count", 4}}, ""},
        SavedGoalCase{"NegativeCount", R"(<ChipGoal count="-4"/>)", {}, "ChipGoal has count=\"-4\""},
        SavedGoalCase{"NoCount", R"(<ChipGoal/>)", {}, "ChipGoal has no count"},
        SavedGoalCase{"Timer", R"(<TimerGoal timer="61"/>)", {{"timer", 61}}, ""},
        SavedGoalCase{"TimerNotANumber", R"(<TimerGoal timer="1:01"/>)", {}, "has timer=\"1:01\""},
        SavedGoalCase{"Colours",
                      R"(<ColorCollectionGoal count="0,3" count_0="2" count_3="5"/>)",
                      {{"count_0", 2}, {"count_3", 5}, {"count", 4}},
                      ""},
        SavedGoalCase{"ColourIndexOutOfRange",
                      R"(<ColorCollectionGoal count="0,6,-1" count_0="2" count_6="5"/>)",
                      {{"count_0", 2}, {"count", 1}},
                      "colour index \"6\""},
        SavedGoalCase{"ColourIndexNotANumber",
                      R"(<ColorCollectionGoal count="x,1" count_1="1"/>)",
                      {{"count_1", 1}, {"count", 2}},
                      "colour index \"x\""},
        SavedGoalCase{"ColourWithoutItsCount",
                      R"(<ColorCollectionGoal count="2" count_0="1"/>)",
                      {{"count", 0}},
                      "has no count_2"}),
    testing_support::ByName());

// GetName cuts the ending "Goal" and leaves a name without it as it is, so "Goal" itself becomes
// empty. GetModeByName goes the other way and gives nothing when no goal of that kind exists,
// which needs the loaded prototypes and hence a world.
TEST_F(GoalTest, AGoalKindIsNamedWithoutItsEnding) {
    Play({"RGB"}, {});
    EXPECT_EQ(ILevelGoal::GetName("CollectionGoal"), "Collection");
    EXPECT_EQ(ILevelGoal::GetName("Goal"), "");
    EXPECT_EQ(ILevelGoal::GetName("Stars"), "Stars");
    EXPECT_EQ(ILevelGoal::GetModeByName("Timer"), std::optional<std::string>("TimerGoal"));
    EXPECT_EQ(ILevelGoal::GetModeByName("Flight"), std::nullopt);
}

} // namespace
