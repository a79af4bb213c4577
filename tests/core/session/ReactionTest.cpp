/*
 * Registers small scripted reactions, adds a provider, and checks which of them run after a move,
 * in what order and in which playing modes. They write to the static ReactionLog, whose frame
 * numbers can be matched with the announced modes. The session goes through its reactors one after
 * another. A yielded repeat leads through gravity and matching back to the first reactor, while a
 * completed reaction hands over to the next. Registered kinds and logs outlive a single test, so
 * the fixture resets them around each one.
 */
#include "SessionTestKit.h"

#include "core/session/IReactionProvider.h"
#include "core/session/Reaction.h"

using namespace session_test;

namespace {

// What the reactions did, as "frame:what" lines.
struct ReactionLog {
    // Static because the reactions are made by the registry and get no handle to the test. The
    // fixture must set `engine` before anything logs, since Add reads the frame count through it.
    static inline std::vector<std::string> lines;
    static inline engine::Engine* engine = nullptr;
    static void Add(const std::string& what) {
        lines.push_back(fmt::format("{}:{}", engine->time().frameCount, what));
    }
    // Drops the frame number by cutting at the first colon, so "12:follow" becomes "follow" and
    // tests can compare the order without knowing exact frames.
    static std::vector<std::string> What() {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            out.push_back(l.substr(l.find(':') + 1));
        return out;
    }
};

// Asks twice for gravity and a fresh run (after first asking for plain gravity: the last value
// counts), then completes.
class RepeatingReaction : public Reaction {
public:
    // Counts runs across instances. Reactions are made anew for a later turn, so a plain member
    // would start at 0 again and the second move would repeat as the first did.
    static inline int began = 0;
    int GetPriority() const override { return 0; }
    ReactionType GetReactionType() const override { return ReactionType::Match; }
    engine::Producer<ReactionResult> React() override {
        const int run = ++began;
        ReactionLog::Add(fmt::format("repeat {} begins", run));
        co_await engine::NextFrame{};
        // Runs 1 and 2 ask for a repeat, and from run 3 on nothing is yielded, which ends the
        // cycle. The "ends" line is logged before the next "begins", so a repeat takes effect
        // after React has run to its end.
        if (run < 3) {
            co_yield ReactionResult::Gravity;
            co_yield ReactionResult::GravityAndRepeate;
        }
        ReactionLog::Add(fmt::format("repeat {} ends", run));
    }
};

// Asks for gravity once.
class FollowingReaction : public Reaction {
public:
    int GetPriority() const override { return 5; }
    ReactionType GetReactionType() const override { return ReactionType::Match; }
    engine::Producer<ReactionResult> React() override {
        ReactionLog::Add("follow");
        co_yield ReactionResult::Gravity;
    }
};

// A reaction to moves only: the counter grows, so it never runs.
class MoveReaction : public Reaction {
public:
    // The lowest priority number goes first, so if the reaction type were ignored, "move" would
    // lead the log.
    int GetPriority() const override { return -10; }
    ReactionType GetReactionType() const override { return ReactionType::Move; }
    engine::Producer<ReactionResult> React() override {
        ReactionLog::Add("move");
        co_return;
    }
};

// Its priority lies between the 0 and the 5 of the two match reactions, so if IsSuitable were
// ignored, a 1 would appear in the middle of the list.
class UnsuitableReaction : public Reaction {
public:
    int GetPriority() const override { return 1; }
    ReactionType GetReactionType() const override { return ReactionType::Match; }
    bool IsSuitable() const override { return false; }
    engine::Producer<ReactionResult> React() override {
        ReactionLog::Add("unsuitable");
        co_return;
    }
};

class TestProvider : public IReactionProvider {
public:
    // Hands out a function that makes the routine, not a running one, so each call starts a fresh
    // Deliver(). Deliver is static and thus does not depend on the provider's lifetime.
    std::function<engine::Routine()> GetReactorLogic() override {
        return [] { return Deliver(); };
    }
    void Serialize(pugi::xml_node) const override {}
    void Deserizalie(pugi::xml_node) override {}

private:
    static engine::Routine Deliver() {
        ReactionLog::Add("provider");
        co_await engine::NextFrame{};
    }
};

class Reactions : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Reaction::RegisterKind<RepeatingReaction>("RepeatingReaction");
        Reaction::RegisterKind<FollowingReaction>("FollowingReaction");
        Reaction::RegisterKind<MoveReaction>("MoveReaction");
        Reaction::RegisterKind<UnsuitableReaction>("UnsuitableReaction");
        RepeatingReaction::began = 0;
        ReactionLog::lines.clear();
        ReactionLog::engine = engine.get();
    }
    void TearDown() override {
        for (const char* name :
             {"RepeatingReaction", "FollowingReaction", "MoveReaction", "UnsuitableReaction"})
            Reaction::UnregisterKind(name);
        // Cleared before the base class tears down, so the log keeps no pointer to an engine that
        // is gone.
        ReactionLog::engine = nullptr;
        SessionFixture::TearDown();
    }
};

} // namespace

TEST_F(Reactions, AreTheSuitableKindsInPriorityOrderMadeAnewEachTime) {
    // The kit's own kinds are registered too; only this test's kinds are looked at.
    const auto ours = [] {
        std::vector<std::shared_ptr<Reaction>> out;
        for (const auto& r : Reaction::GetReactions())
            if (dynamic_cast<RepeatingReaction*>(r.get()) || dynamic_cast<FollowingReaction*>(r.get()) ||
                dynamic_cast<MoveReaction*>(r.get()) || dynamic_cast<UnsuitableReaction*>(r.get()))
                out.push_back(r);
        return out;
    };
    const auto first = ours();
    std::vector<int> priorities;
    for (const auto& r : first)
        priorities.push_back(r->GetPriority());
    EXPECT_EQ(priorities, (std::vector<int>{-10, 0, 5}));
    const auto second = ours();
    ASSERT_EQ(second.size(), first.size());
    // `first` still holds its objects, so a different address proves a new instance and cannot be
    // confused with reused memory.
    EXPECT_NE(second.front().get(), first.front().get());

    // TearDown unregisters this name once more, so UnregisterKind has to accept a name that is
    // already gone.
    Reaction::UnregisterKind("MoveReaction");
    EXPECT_EQ(ours().size(), 2u);
}

TEST_F(Reactions, RepeatRunsAgainFromTheStartAndCompleteMovesOnAtOnce) {
    ScriptedRule& rule = Bake(Design());
    // Must come before the rule first waits, because that is when the list of reactors is made.
    Session().AddReaction(std::make_shared<TestProvider>());
    Run(rule);
    // The list of reactors is made when the rule first waits: the opening cascade runs none.
    ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    EXPECT_TRUE(ReactionLog::lines.empty());

    std::vector<std::pair<int64_t, PlayingMode>> announced;
    Project::onPlayingModeChanged.AddListener([&](PlayingMode m) { announced.emplace_back(Frame(), m); });
    const auto move = [&] {
        ASSERT_TRUE(Session().BurnMove());
        rule.SetMode(PlayingMode::Matching);
        // The rule is still waiting from the turn before. Without this frame, RunUntil could meet
        // that old Wait and return before the move is played.
        Frames(1);
        ASSERT_TRUE(RunUntil(rule, PlayingMode::Wait));
    };
    move();

    std::vector<PlayingMode> modes;
    for (const auto& [frame, mode] : announced)
        modes.push_back(mode);
    // Traced: runs 1 and 2 each lead through Reaction, Gravity and Matching back to Reaction. Run
    // 3 completes, so a second Reaction follows directly for the next reactor. Its plain Gravity
    // also leads through Matching, but "follow" is logged just once, so nothing starts over.
    EXPECT_EQ(Names(modes),
              "Matching Matching Reaction Gravity Matching Reaction Gravity Matching Reaction "
              "Reaction Gravity Matching Reaction Reaction Shuffle TargetChecking ResourceChecking Wait");
    EXPECT_EQ(ReactionLog::What(), (std::vector<std::string>{
                                       "repeat 1 begins", "repeat 1 ends", "repeat 2 begins", "repeat 2 ends",
                                       "repeat 3 begins", "repeat 3 ends", "follow", "provider"}));
    // The reactor after a completed one runs in the very frame its Reaction mode is adopted.
    const auto followed = std::find_if(ReactionLog::lines.begin(), ReactionLog::lines.end(),
                                       [](const std::string& l) { return l.ends_with(":follow"); });
    ASSERT_NE(followed, ReactionLog::lines.end());
    // Counted from 0, entry 8 is the Reaction of the third repeat run and entry 9 the one entered
    // for the reaction that follows it.
    ASSERT_EQ(announced[9].second, PlayingMode::Reaction);
    EXPECT_EQ(*followed, fmt::format("{}:follow", announced[9].first));

    // The next turn rebuilds the list: every reaction to matches, and the provider, run again.
    ReactionLog::lines.clear();
    move();
    // The run counter has reached 4, past the limit for repeating, so this turn goes through the
    // list once.
    EXPECT_EQ(ReactionLog::What(),
              (std::vector<std::string>{"repeat 4 begins", "repeat 4 ends", "follow", "provider"}));
}
