// The session loop on a real field: the field assistant builds it, chips fall and generators refill
// through the real motion, and the settle test ends gravity.
#include "SessionTestKit.h"

#include "support/TestWorldTest.h"

#include <cctype>

using namespace session_test;
using testing_support::TestWorld;

namespace {

class SessionOnField : public testing_support::TestWorldTest {
protected:
    ModeTrace* trace = nullptr;

    TestWorld& Start(std::vector<std::string> rows) {
        RegisterSessionTestKinds();
        TestWorld::Options options;
        options.loop = TestWorld::Loop::Session;
        options.rule = "FieldRule";
        options.prototypes = R"(<Prototype name="FieldRule" kind="SnScriptedRule">
                                  <Values slotRenderer="Board" scriptedField="false"/>
                                </Prototype>)";
        TestWorld& w = Make(std::move(rows), std::move(options));
        trace = &w.engine().world().CreateObject("Trace").AddComponent<ModeTrace>();
        trace->rule = w.session().rule;
        return w;
    }
    ScriptedRule& Rule() { return *engine::RefCast<ScriptedRule>(world->session().rule); }
};

} // namespace

TEST_F(SessionOnField, TheLoopBuildsTheFieldRefillsItAfterAMoveAndWaitsAgain) {
    TestWorld& w = Start({"rgby", "GBYR", "BYRG"});
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(Names(trace->Modes()),
              "Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"rgby", "GBYR", "BYRG"}));
    EXPECT_EQ(Rule().fieldBuilds, 1);
    const size_t opening = trace->changes.size();

    // A move whose match destroys the bottom chip of the second column.
    bool hit = false;
    Rule().ownPart = [&](PlayingMode m) {
        if (m == PlayingMode::Matching && !hit) {
            hit = true;
            w.At(1, 0).Hit(HitContext());
        }
    };
    ASSERT_TRUE(w.session().BurnMove());
    Rule().SetMode(PlayingMode::Matching);
    ASSERT_TRUE(w.Settle());

    const std::vector<PlayingMode> modes = trace->Modes();
    const std::vector<PlayingMode> turn(modes.begin() + static_cast<long>(opening), modes.end());
    EXPECT_EQ(Names(turn), "Matching Gravity Matching Reaction Shuffle TargetChecking ResourceChecking Wait");
    const std::vector<std::string> board = w.Board();
    // The column fell by one and its generator made a new chip on top.
    ASSERT_EQ(board.size(), 3u);
    ASSERT_EQ(board[0].size(), 4u);
    EXPECT_EQ(board[0][0], 'r');
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(board[0][1]))) << board[0];
    EXPECT_NE(board[0][1], '*');
    EXPECT_EQ(board[0].substr(2), "by");
    EXPECT_EQ(board[1], "GGYR");
    EXPECT_EQ(board[2], "BBRG");
    EXPECT_EQ(w.session().score, 1);
}

// The end of a level takes its slots out of the tables with its field; the session stays current,
// for the screen that tells how the level ended.
TEST_F(SessionOnField, AnEndedLevelLeavesNoSlotBehindAndKeepsItsSession) {
    TestWorld& w = Start({"rgby", "GBYR", "BYRG"});
    ASSERT_TRUE(w.Settle());
    ASSERT_EQ(Slot::all.size(), 12u);
    Rule().Fail();
    const SessionInfo& session = w.session();
    ASSERT_TRUE(w.StepUntil(
        [&] { return !session.isPlaying && (!session.rule || session.rule->mode == PlayingMode::NA); }, 120,
        "the level's end"));
    EXPECT_TRUE(Slot::all.empty());
    EXPECT_TRUE(Slot::allActive.empty());
    EXPECT_EQ(SessionInfo::current.get(), &session);
}
