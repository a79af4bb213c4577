/*
 * Checks the session record as plain data: score and stars, the move counter, and the questions
 * about goals. Bake makes a session from a design without running its rule, so no frames are
 * stepped and each call is judged by its result, the fields it leaves and the events it sends.
 * Bake also replaces the current session, so a reference from Session() has to be taken again
 * after it.
 */
#include "SessionTestKit.h"

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"

#include <limits>

using namespace session_test;

namespace {

class SessionRecord : public SessionFixture {};

class CoinLog : public EventListener<CointUpdateEvent> {
public:
    // Refers to the caller's list, which must outlive this object. The hooks write to the same
    // list, so it shows the order across both kinds of event.
    std::vector<std::string>& out;
    explicit CoinLog(std::vector<std::string>& o) : out(o) {
        EventManager::AddListener<CointUpdateEvent>(this);
    }
    void OnEvent(CointUpdateEvent e) override { out.push_back(fmt::format("coins {}", e.amount)); }
};

} // namespace

TEST_F(SessionRecord, ScoreIsAnnouncedThenTheStarThenTheCoins) {
    Bake(Design());
    SessionInfo& s = Session();
    s.score = 90;
    std::vector<std::string> events;
    Project::onScoreChanged.AddListener([&] { events.push_back(fmt::format("score {}", s.score)); });
    Project::onReachedTheStar.AddListener([&] { events.push_back(fmt::format("star {}", s.starCount)); });
    CoinLog coins(events);

    // 90 + 150 = 240 passes the star scores 100 and 200 in one step, yet the star is announced
    // once, with the count already at 2.
    s.AddScorePoint(150);
    EXPECT_EQ(events, (std::vector<std::string>{"score 240", "star 2", "coins 150"}));

    events.clear();
    s.AddScorePoint(10);
    EXPECT_EQ(events, (std::vector<std::string>{"score 250", "coins 10"}));

    events.clear();
    // Raises the score from 250 to the third star's 300 without telling anyone.
    s.ReachTheThiedStar();
    EXPECT_EQ(s.GetScore(), 300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(s.GetStarCount(), 3);
    EXPECT_EQ(s.starCount, 2); // stored only when points are added

    // The score is kept as a best score: at the end of the integers it stays there.
    s.score = std::numeric_limits<int>::max() - 5;
    s.AddScorePoint(10);
    EXPECT_EQ(s.GetScore(), std::numeric_limits<int>::max());
}

TEST_F(SessionRecord, StarsFollowTheLevelsStarScores) {
    Bake(Design());
    SessionInfo& s = Session();
    // Design sets no star scores, so these are LevelDesign's defaults. Each pair sits on either
    // side of a limit: 99 gives no star and 100 gives one.
    const std::vector<std::pair<int, int>> table = {{0, 0},   {99, 0},  {100, 1},  {199, 1}, {200, 2},
                                                    {299, 2}, {300, 3}, {5000, 3}, {-5, 0}};
    for (auto [score, stars] : table) {
        s.score = score;
        EXPECT_EQ(s.GetStarCount(), stars) << score;
        EXPECT_EQ(s.GetStar(), stars) << score;
    }
}

TEST_F(SessionRecord, TheMoveCounterCountsUpAndRefusesBelowOne) {
    struct Row {
        int moves;
        bool burned;
        int after;
        bool outOfLimit;
    };
    // Starting from 30, burning gives 31 and AddMove 32. From 0 the burn is refused and the count
    // stays, but AddMove still lifts it to 1.
    for (Row r : {Row{30, true, 31, false}, Row{1, true, 2, false}, Row{0, false, 0, true},
                  Row{-2, false, -2, true}}) {
        Bake(Design(r.moves));
        SessionInfo& s = Session();
        EXPECT_EQ(s.OutOfLimit(), r.outOfLimit) << r.moves;
        EXPECT_EQ(s.BurnMove(), r.burned) << r.moves;
        EXPECT_EQ(s.GetMovesCount(), r.after) << r.moves;
        s.AddMove();
        EXPECT_EQ(s.GetMovesCount(), r.after + 1) << r.moves;
    }
    // At the end of the integers (a saved session may say anything) the counter stays there.
    Bake(Design(std::numeric_limits<int>::max()));
    // The move is still granted at the largest int; only the counting stops.
    EXPECT_TRUE(Session().BurnMove());
    Session().AddMove();
    EXPECT_EQ(Session().GetMovesCount(), std::numeric_limits<int>::max());
    // The catalogue's record is not the session's.
    LevelDesign d = Design(5);
    Bake(d);
    Session().BurnMove();
    EXPECT_EQ(d.movesCount, 5);
}

TEST_F(SessionRecord, TargetTestsReadTheGoals) {
    LevelDesign d = Design();
    // The derived goal goes in first on purpose: the typed test below is answered by the first
    // goal that fits SnGoal.
    d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("DerivedGoal")));
    d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("Goal")));
    Bake(d);
    SessionInfo& s = Session();
    ASSERT_EQ(s.goals.size(), 2u);
    auto derived = engine::RefCast<SnGoal>(s.goals[0]);
    auto plain = engine::RefCast<SnGoal>(s.goals[1]);

    EXPECT_TRUE(s.IsLevelGoal<SnGoal>());
    EXPECT_TRUE(s.IsLevelGoal<SnDerivedGoal>());
    EXPECT_FALSE(s.IsLevelGoal<ScriptedRule>());
    // The first goal of the kind answers, a derived kind included.
    EXPECT_FALSE(s.IsCompleteTarget<SnGoal>());
    plain->complete = true;
    // Completing the plain goal changes nothing, because the derived one stands before it and is
    // still open.
    EXPECT_FALSE(s.IsCompleteTarget<SnGoal>());
    derived->complete = true;
    EXPECT_TRUE(s.IsCompleteTarget<SnGoal>());
    derived->complete = false;
    // The session's own flag is enough for the typed test, while the untyped one stays false with
    // the derived goal open.
    s.isCompleteTarget = true;
    EXPECT_TRUE(s.IsCompleteTarget<SnGoal>());
    EXPECT_FALSE(s.IsCompleteTarget());

    EXPECT_FALSE(s.IsFaildedTarget());
    // One failed goal is enough, whatever the state of the other.
    plain->failed = true;
    EXPECT_TRUE(s.IsFaildedTarget());
}

TEST_F(SessionRecord, AGoalKindIsExactButItsTargetCountsDerivedKinds) {
    LevelDesign d = Design();
    d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("DerivedGoal")));
    Bake(d);
    // The level has only an SnDerivedGoal. Asking for the kind SnGoal says no, but the target test
    // does find it, and it is not complete.
    EXPECT_FALSE(Session().IsLevelGoal<SnGoal>());
    EXPECT_FALSE(Session().IsCompleteTarget<SnGoal>());

    LevelDesign plain = Design();
    plain.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("Goal")));
    Bake(plain);
    // No goal of that kind: nothing is left to reach.
    EXPECT_FALSE(Session().IsLevelGoal<SnDerivedGoal>());
    EXPECT_TRUE(Session().IsCompleteTarget<SnDerivedGoal>());
}
