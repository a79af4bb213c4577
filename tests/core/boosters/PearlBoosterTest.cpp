// The pearl rain and the boosters that belong with some goals only: pearls placed at once over a
// literal board, the chips provider it leaves with the session (saved and restored with it), and a
// surprise that draws a goal-restricted booster only in a level with a goal it fits.

#include "../contents/GoalTestKit.h"

#include "core/boosters/ChipsProvider.h"
#include "core/boosters/ExtraMovesBooster.h"
#include "core/boosters/IBooster.h"
#include "core/boosters/PearlBooster.h"
#include "core/boosters/SurpriseBooster.h"
#include "core/content/ContentKinds.h"
#include "core/contents/GummyBearGoal.h"
#include "core/contents/IGoalExclusive.h"
#include "core/contents/Pearl.h"

#include "support/ParamName.h"

#include <algorithm>

namespace {

using namespace goals_test;

// Extra moves that belong with the gummy-bear goal only.
class GummyMovesBooster : public ExtraMovesBooster, public IGoalExclusive {
public:
    // The cast is made on the address, so a goal of another kind gives null and the answer false;
    // a cast on the reference would throw.
    bool IsCompatibleWithGoal(const ILevelGoal& goal) const override {
        return dynamic_cast<const GummyBearGoal*>(&goal) != nullptr;
    }
};

// The surprise holds GummyMoves alone, so its draw has two outcomes: three moves, or nothing when
// the goal does not fit. The kind "GummyMovesBooster" exists only once SetUp has registered it.
inline constexpr const char* kPearlPrototypes = R"(
  <Prototype name="Pearls" kind="PearlBooster"/>
  <Prototype name="GummyMoves" kind="GummyMovesBooster"><Values movesCount="3"/></Prototype>
  <Prototype name="GummySurprise" kind="SurpriseBooster"><Values boostersInside="GummyMoves"/></Prototype>
)";

class PearlRain : public GoalTest {
protected:
    // Registration happens here, before a test calls Begin, because the prototypes given to the
    // world there name this kind.
    void SetUp() override {
        GoalTest::SetUp();
        ContentKinds::Register<GummyMovesBooster>("GummyMovesBooster");
    }

    TestWorld& Begin(std::vector<std::string> rows, std::vector<GoalSetup> goals = {}) {
        TestWorld::Options o;
        o.prototypes = kPearlPrototypes;
        return Play(std::move(rows), std::move(goals), {}, o);
    }
    // The booster emitted and its routine run to the end, as the assistant runs it.
    bool Use(const std::string& name) {
        // An unknown name leaves the reference empty and returns false, so the caller's assertion
        // fails before Logic is called on nothing.
        booster_ = Content::Emit<IBooster>(name);
        if (!booster_) return false;
        engine::RoutineHandle run = world->field().StartRoutine(booster_->Logic(), "Booster");
        return world->StepUntil([&] { return !run.IsRunning(); }, 600, name + " ending");
    }
    int Count(char letter) const {
        int n = 0;
        for (const std::string& row : world->Board())
            n += static_cast<int>(std::count(row.begin(), row.end(), letter));
        return n;
    }
    // Null means either that the session does not hold exactly one reaction or that its one
    // reaction is of another kind, so a non-null result also proves that no second provider was
    // added. The pointer is borrowed from the session's shared pointer and must not outlive it.
    static ChipsProvider* ProviderOf(const SessionInfo& session) {
        return session.GetReactions().size() == 1
                   ? dynamic_cast<ChipsProvider*>(session.GetReactions().front().get())
                   : nullptr;
    }
    // One turn of every provider, as the rule's Reaction mode runs them.
    void Turn(const SessionInfo& session) {
        // Each provider's turn runs to its end before the next one starts. A failed assertion here
        // leaves only this method; the calling test goes on.
        for (const std::shared_ptr<IReactionProvider>& provider : session.GetReactions()) {
            engine::RoutineHandle run = world->field().StartRoutine(provider->GetReactorLogic()(), "Turn");
            ASSERT_TRUE(world->StepUntil([&] { return !run.IsRunning(); }, 120, "a provider's turn"));
        }
    }

private:
    engine::Ref<IBooster> booster_;
};

TEST_F(PearlRain, EightPearlsReplacePlainChipsAndAProviderStaysForEveryFiveTurns) {
    // Twelve plain chips: eight become pearls, the blocks stay.
    Begin({"RGBY#", "GBYR#", "BYRG#"});
    ASSERT_TRUE(Use("Pearls"));
    EXPECT_EQ(Count('Q'), 8) << world->BoardText();
    EXPECT_EQ(Count('#'), 3);
    // The shower and the provider are separate results: eight pearls are on the board already, and
    // the provider starts with a full count of 5 for its later deliveries.
    ChipsProvider* provider = ProviderOf(*SessionInfo::current);
    ASSERT_NE(provider, nullptr) << "the rain goes on through a provider of the session";
    EXPECT_EQ(provider->moves, 5);
    EXPECT_EQ(provider->movesPeriod.ToText(), "5 5");
    EXPECT_EQ(provider->chipsCount.ToText(), "2 3");
    ASSERT_EQ(provider->prefabs.size(), 1u);
    // The cast gives an empty reference for content of another type, so this checks the kind of
    // the prototype and not just that there is one.
    EXPECT_TRUE(engine::RefCast<Pearl>(provider->prefabs.front()));
}

TEST_F(PearlRain, WithFewerPlainChipsThanPearlsItPlacesWhatItCanAndEnds) {
    // One pearl lies here already and R and G are the only plain chips, so the count ends at 1 + 2
    // = 3. The three blocks must survive.
    Begin({"R#Q", "#G#"});
    ASSERT_TRUE(Use("Pearls"));
    EXPECT_EQ(Count('Q'), 3) << world->BoardText();
    EXPECT_EQ(Count('#'), 3);
    EXPECT_NE(ProviderOf(*SessionInfo::current), nullptr);

    // With no plain chip at all the routine must still end, and the board must stay as it was.
    Begin({"##", "##"});
    ASSERT_TRUE(Use("Pearls"));
    EXPECT_EQ(world->Board(), (std::vector<std::string>{"##", "##"}));
}

TEST_F(PearlRain, TheProviderComesBackWithASavedSessionAndDeliversTwoOnTheFifthTurn) {
    Begin({"RGBYR", "GBYRG", "BYRGB", "YRGBY"});
    ASSERT_TRUE(Use("Pearls"));
    // One turn before saving takes the count from 5 to 4. A restored count of 4 therefore comes
    // from the saved state; a provider made anew would show 5.
    Turn(*SessionInfo::current);
    ASSERT_EQ(ProviderOf(*SessionInfo::current)->moves, 4);

    std::shared_ptr<SessionInfo> restored = RestoreOnNewField(SessionInfo::current->ToXml());
    ASSERT_TRUE(restored);
    ChipsProvider* back = ProviderOf(*restored);
    ASSERT_NE(back, nullptr) << "the saved session names the provider's kind";
    EXPECT_EQ(back->moves, 4);
    EXPECT_EQ(back->movesPeriod.ToText(), "5 5");
    EXPECT_EQ(back->chipsCount.ToText(), "2 3");
    ASSERT_EQ(back->prefabs.size(), 1u);
    EXPECT_TRUE(engine::RefCast<Pearl>(back->prefabs.front()));

    // The baseline is taken after the restore, so the comparisons below measure only what the
    // restored provider delivers.
    const int pearls = Count('Q');
    // These three turns take the count from 4 to 1. The next one uses it up, which makes it the
    // fifth turn counting the one before the save. It brings two pearls and sets the count back to
    // 5.
    for (int turn = 1; turn <= 3; ++turn)
        Turn(*restored);
    EXPECT_EQ(Count('Q'), pearls) << "nothing before the count runs out";
    Turn(*restored);
    EXPECT_EQ(Count('Q'), pearls + 2) << world->BoardText();
    EXPECT_EQ(back->moves, 5);
}

// movesAdded is 3, the movesCount of GummyMoves, where a goal fits, and 0 where the surprise has
// nothing to draw.
struct GoalFitCase {
    const char* name;
    std::vector<GoalSetup> goals;
    int movesAdded;
};

class GoalFit : public PearlRain, public ::testing::WithParamInterface<GoalFitCase> {};

TEST_P(GoalFit, ASurpriseDrawsAGoalBoundBoosterOnlyWhenALevelGoalFitsIt) {
    const GoalFitCase& c = GetParam();
    Begin({"RGB", "GBR"}, c.goals);
    const int before = world->session().GetMovesCount();
    // The surprise must run to its end in the cases without a fitting goal too; drawing nothing is
    // not a failure.
    ASSERT_TRUE(Use("GummySurprise"));
    EXPECT_EQ(world->session().GetMovesCount(), before + c.movesAdded);
}

// The last case puts the fitting goal second, so a check that looked at the first goal alone would
// fail it.
const GoalFitCase kGoalFits[] = {
    {"NoGoal", {}, 0},
    {"AnotherGoal", {{"ChipGoal", {{"count", 3}}}}, 0},
    {"ItsGoal", {{"GummyBearGoal", {}}}, 3},
    {"ItsGoalAmongOthers", {{"ChipGoal", {{"count", 3}}}, {"GummyBearGoal", {}}}, 3},
};
INSTANTIATE_TEST_SUITE_P(Boosters, GoalFit, ::testing::ValuesIn(kGoalFits), testing_support::ByName{});

} // namespace
