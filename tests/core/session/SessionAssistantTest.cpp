/*
 * Checks how the session assistant starts a level, replaces the one in play, quits it and reports
 * the next or repeated one. The fixture builds a new engine on a temporary resource folder; the
 * tests then start sessions, step frames and read the outcome from SessionInfo::current, the
 * hooks, the preferences or the log. A new session is current at once, but destroyed objects and
 * postponed calls show only after a stepped frame, which is why Frames(1) stands before those
 * checks.
 */
#include "SessionTestKit.h"

#include "support/LogCapture.h"

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/level/LevelHooks.h"
#include "core/session/StartLevelButton.h"

using namespace session_test;
using testing_support::LogCapture;

namespace {

class Sessions : public SessionFixture {
protected:
    // Looks the rule up in the current session at every call, so a reference taken before another
    // StartSession belongs to the earlier rule.
    ScriptedRule& Rule() { return *engine::RefCast<ScriptedRule>(Session().rule); }
};

// Set `heard` before a level starts: the constructor already registers the listener, and calling
// an empty std::function throws.
class InitialedLog : public EventListener<LevelInitialedEvent> {
public:
    std::function<void()> heard;
    InitialedLog() { EventManager::AddListener<LevelInitialedEvent>(this); }
    void OnEvent(LevelInitialedEvent) override { heard(); }
};

} // namespace

TEST_F(Sessions, HoldTheRegistrysPrototypesByKind) {
    std::vector<std::string> chips, rules;
    for (const auto& c : assistant->chipPrefabs)
        chips.push_back(c->name());
    for (const auto& r : assistant->rules)
        rules.push_back(r->name());
    // Same order as in kSessionPrototypes. SlowChip counts as a chip through its kind, SnChip; the
    // slot and the goals land in neither list.
    EXPECT_EQ(chips, (std::vector<std::string>{"Chip", "SlowChip", "FixedChip"}));
    EXPECT_EQ(rules, (std::vector<std::string>{"ScriptedRule"}));
    EXPECT_TRUE(assistant->blockPrefabs.empty());
    EXPECT_TRUE(assistant->modifierPrefabs.empty());
}

TEST_F(Sessions, StartingOneRunsItsRuleAndThenAnnouncesIt) {
    InitialedLog log;
    int heard = 0;
    log.heard = [&] {
        ++heard;
        // Current already, and its rule running (the field comes after the pause).
        ASSERT_TRUE(SessionInfo::current);
        EXPECT_EQ(SessionInfo::current->rule->session(), SessionInfo::current);
    };
    const LevelDesign d = Design();
    assistant->StartSession(d);
    EXPECT_EQ(heard, 1);
    trace->rule = Session().rule;
    // The catalogue's way in goes through the assistant too.
    StartSession(d);
    EXPECT_EQ(heard, 2);
    trace->rule = Session().rule;
    EXPECT_TRUE(RunUntil(Rule(), PlayingMode::Wait));
}

TEST_F(Sessions, StartingAnotherEndsTheLevelInPlay) {
    assistant->StartSession(Design());
    const Ref<LevelRule> first = Session().rule;
    // Thirty frames outlast the pause before the field is built, so there is a level in play to
    // end.
    Frames(30);
    ASSERT_TRUE(Session().isPlaying);
    // The shared pointer keeps the old record readable after `current` has moved on to the new
    // session.
    const std::shared_ptr<SessionInfo> old = SessionInfo::current;

    assistant->StartSession(Design());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(old->isPlaying);
    trace->rule = Session().rule;
    EXPECT_TRUE(RunUntil(Rule(), PlayingMode::Wait));
}

TEST_F(Sessions, QuittingLeavesTheLevelAsEscaped) {
    assistant->StartSession(Design());
    trace->rule = Session().rule;
    ASSERT_TRUE(RunUntil(Rule(), PlayingMode::Wait));
    const Ref<LevelRule> rule = Session().rule;
    // The save exists once Wait is reached; without this check, its absence after Quit would prove
    // nothing.
    ASSERT_TRUE(engine->prefs().HasKey("lastSession"));
    std::vector<std::string> hooks;
    Project::onLevelClose.AddListener([&] { hooks.push_back("close"); });
    Project::onLevelEnd.AddListener([&] { hooks.push_back("end"); });
    Project::onLevelComplete.AddListener([&] { hooks.push_back("complete"); });

    assistant->Quit();
    EXPECT_EQ(hooks, (std::vector<std::string>{"close", "end"}));
    // The "end" listener was called and then dropped, so the next level starts without it.
    EXPECT_EQ(Project::onLevelEnd.Count(), 0u);
    EXPECT_FALSE(engine->prefs().HasKey("lastSession"));
    EXPECT_FALSE(Session().isPlaying);
    EXPECT_TRUE(ILiveContent::all.empty());
    Frames(1);
    EXPECT_FALSE(rule);
    EXPECT_EQ(engine->prefs().GetInt("FirstPass", 0), 0);
}

TEST_F(Sessions, GoingAwayTakesEveryLiveContentAlong) {
    assistant->StartSession(Design());
    const Ref<LevelRule> rule = Session().rule;
    SlotWithChip({0, 0});
    ASSERT_FALSE(ILiveContent::all.empty());
    engine->world().Destroy(assistant->gameObject());
    Frames(1);
    EXPECT_TRUE(ILiveContent::all.empty());
    EXPECT_FALSE(rule);
}

TEST_F(Sessions, NextAndRestartOnlyReportTheLevelAFrameLater) {
    assistant->StartSession(Design());
    LogCapture log;
    assistant->PlayNextLevel();
    assistant->RestartLevel();
    assistant->Continue();
    EXPECT_TRUE(log.Contains("continue"));
    // Continue logs within the call, while the other two wait for the next frame. From level 1
    // they then report 2 and 1.
    EXPECT_FALSE(log.Contains("PlayLevelRoutine"));
    Frames(1);
    EXPECT_TRUE(log.Contains("PlayLevelRoutine 2"));
    EXPECT_TRUE(log.Contains("PlayLevelRoutine 1"));
}

TEST_F(Sessions, TheStartButtonStartsTheSelectedLevel) {
    auto& button = engine->world().CreateObject("Start").AddComponent<StartLevelButton>();
    button.OnClick();
    EXPECT_FALSE(SessionInfo::current); // nothing selected yet

    // Seven moves instead of the fixture's default 30, so the count below shows that the selected
    // design was played.
    LevelDesign::selected = std::make_shared<LevelDesign>(Design(7));
    button.OnClick();
    ASSERT_TRUE(SessionInfo::current);
    EXPECT_EQ(Session().GetMovesCount(), 7);
    EXPECT_TRUE(Session().rule);
}
