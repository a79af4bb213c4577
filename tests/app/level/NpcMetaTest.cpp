// The level screen's companion on its shipped rig and clips: idle at the start, talking while a
// tutorial is open, one of two congratulations at even odds and then idle again; the last request
// always replaces what plays. And the screen's start hook that wakes its decorations.
#include "app/level/NpcMeta.h"
#include "app/level/MetaController.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

// Puts the companion on a canvas with the shipped resources and registers it with a
// MetaController, whose start hook wakes it in the first frame. Tests send events or call it
// directly, step time, and compare what it says it plays with what the animator really plays.
class Companion : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineConfig{11, TESSAL_RESOURCE_DIR, {}}};
    NpcMeta* npc = nullptr;
    // Looping clips are logged too, once for each round.
    std::vector<std::string> ended; // clips that ran to their end, in order

    void SetUp() override {
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.world(), "LevelCanvas", 100);
        auto& metas = engine.world().CreateObject("Meta").AddComponent<MetaController>();
        npc = NpcMeta::Create(engine.world(), canvas.transform());
        ASSERT_NE(npc, nullptr);
        // Has to happen before the first frame, because the hook runs through its list only once,
        // when the screen starts.
        metas.add(*npc);
        npc->skeletonAnimation->onClipEnded.AddListener([this](const std::string& n) { ended.push_back(n); });
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.StepFixed();
    }
    // Sixty steps make a second; adding 0.5 rounds to the nearest frame, so a quarter second is 15
    // frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    engine::Animator& Rig() { return *npc->skeletonAnimation; }
    static bool IsCongrat(const std::string& name) {
        return name == NpcMeta::ANIM_CONGRAT1 || name == NpcMeta::ANIM_CONGRAT2;
    }
};

TEST_F(Companion, IdlesFromTheStartAndKeepsIdling) {
    EXPECT_EQ(npc->playing(), NpcMeta::ANIM_IDLE);
    EXPECT_TRUE(Rig().IsPlaying(NpcMeta::ANIM_IDLE));
    Seconds(6); // more than two rounds of the clip
    EXPECT_TRUE(Rig().IsPlaying(NpcMeta::ANIM_IDLE)) << "idle loops";
    EXPECT_GE(ended.size(), 2u);
}

TEST_F(Companion, CongratulatesOnceThenIdlesLooping) {
    GameCore::NpcCongratEvent::trigger();
    const std::string cheer = npc->playing();
    ASSERT_TRUE(IsCongrat(cheer)) << cheer;
    // A cheer plays unlooped with idle queued behind it, which is how the companion gets back to
    // idle without another event.
    EXPECT_FALSE(npc->playingLooped());
    Seconds(0.5);
    EXPECT_TRUE(Rig().IsPlaying(cheer));
    Seconds(2);
    EXPECT_EQ(npc->playing(), NpcMeta::ANIM_IDLE);
    EXPECT_TRUE(npc->playingLooped());
    EXPECT_TRUE(Rig().IsPlaying(NpcMeta::ANIM_IDLE));
    // Exactly one end shows that the cheer neither looped nor was cut off before its last frame.
    EXPECT_EQ(std::count(ended.begin(), ended.end(), cheer), 1);
    Seconds(6);
    EXPECT_TRUE(Rig().IsPlaying(NpcMeta::ANIM_IDLE)) << "idle again, for good";
}

TEST_F(Companion, ALoopTimeOfThreeCheersThreeTimesAndNoneCheersForever) {
    npc->setRandomStateCongrat(3);
    const std::string cheer = npc->playing();
    Seconds(6); // both clips are under two seconds: three rounds are over
    EXPECT_EQ(std::count(ended.begin(), ended.end(), cheer), 3);
    EXPECT_TRUE(Rig().IsPlaying(NpcMeta::ANIM_IDLE));

    // Zero selects the looping form: nothing is queued behind the cheer, so only another request
    // would end it.
    npc->setRandomStateCongrat(0);
    const std::string forever = npc->playing();
    ASSERT_TRUE(IsCongrat(forever));
    Seconds(8);
    EXPECT_TRUE(Rig().IsPlaying(forever)) << "a loop time of 0 does not go back to idle";
    EXPECT_EQ(npc->queuedCount(), 0u);
}

// What follows a few events, each replacing what played before.
struct CompanionCase {
    const char* name;
    std::vector<const char*> events; // "open", "close", "cheer", each after a quarter second
    const char* playing;             // "cheer" for either congratulation
    bool looped;
    // Clips waiting behind the current one: 1 for a cheer, which has idle after it, and 0 for the
    // looping states.
    size_t queued;
};

const CompanionCase kCompanionCases[] = {
    {"TutorialOpensTalk", {"open"}, NpcMeta::ANIM_TUTORIAL, true, 0},
    {"TutorialClosesToIdle", {"open", "close"}, NpcMeta::ANIM_IDLE, true, 0},
    {"CheerEndsTheTalk", {"open", "cheer"}, "cheer", false, 1},
    {"CloseDuringACheerGoesStraightToIdle", {"cheer", "close"}, NpcMeta::ANIM_IDLE, true, 0},
    {"OpenDuringACheerTalks", {"cheer", "open"}, NpcMeta::ANIM_TUTORIAL, true, 0},
    {"CheerOverACheerStartsAgain", {"cheer", "cheer"}, "cheer", false, 1},
};

// Joins the companion's fixture with the table, so every row starts from a freshly woken, idling
// companion.
class CompanionEvents : public Companion, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionEvents, TheLastEventDecides) {
    for (const char* event : GetParam().events) {
        const std::string what = event;
        if (what == "cheer")
            GameCore::NpcCongratEvent::trigger();
        else
            GameCore::EventManager::TriggerEvent(GameCore::IngameTutorialEvent{
                what == "open" ? GameCore::GameEventAction::Open : GameCore::GameEventAction::Close});
        // A quarter second is shorter than either cheer, so the next event arrives in the middle
        // of the clip and really has to replace it. The final checks also fall before a cheer
        // could end by itself.
        Seconds(0.25);
    }
    // Held as a string so that the comparison below is by characters and not by pointer.
    const std::string expected = GetParam().playing;
    if (expected == "cheer")
        EXPECT_TRUE(IsCongrat(npc->playing())) << npc->playing();
    else
        EXPECT_EQ(npc->playing(), expected);
    EXPECT_EQ(npc->playingLooped(), GetParam().looped);
    EXPECT_EQ(npc->queuedCount(), GetParam().queued);
    // The animator shows what the companion says it plays, and nothing else.
    EXPECT_TRUE(Rig().IsPlaying(npc->playing()));
    // A replaced clip must have stopped: two clips playing at once would both pose the rig,
    // although playing() names just one.
    for (const char* other :
         {NpcMeta::ANIM_IDLE, NpcMeta::ANIM_TUTORIAL, NpcMeta::ANIM_CONGRAT1, NpcMeta::ANIM_CONGRAT2})
        if (npc->playing() != other) {
            EXPECT_FALSE(Rig().IsPlaying(other)) << other;
        }
}

INSTANTIATE_TEST_SUITE_P(Sequences, CompanionEvents, ::testing::ValuesIn(kCompanionCases),
                         testing_support::ByName{});

TEST_F(Companion, EachCongratulationAboutHalfTheTime) {
    // The tolerance of 0.04 allows 160 cheers either side of 2,000, so the first clip must come up
    // between 1,840 and 2,160 times.
    constexpr int kCheers = 4000;
    int first = 0;
    for (int i = 0; i < kCheers; ++i) {
        // No frame is stepped between the calls; each one replaces the cheer before it, so 4,000
        // picks take no animation time.
        npc->setRandomStateCongrat(1);
        ASSERT_TRUE(IsCongrat(npc->playing()));
        first += npc->playing() == NpcMeta::ANIM_CONGRAT1 ? 1 : 0;
    }
    // Five standard deviations of a fair coin over 4000 throws is about 4%.
    EXPECT_NEAR(double(first) / kCheers, 0.5, 0.04) << first << " of " << kCheers;
}

TEST_F(Companion, DisabledItHearsNothing) {
    // Deactivating cuts it off from both events while playing() keeps its last answer, idle.
    // Neither event is kept for later: after reactivation it takes a new event to make it cheer.
    npc->gameObject().SetActive(false);
    GameCore::NpcCongratEvent::trigger();
    GameCore::EventManager::TriggerEvent(GameCore::IngameTutorialEvent{GameCore::GameEventAction::Open});
    EXPECT_EQ(npc->playing(), NpcMeta::ANIM_IDLE);
    npc->gameObject().SetActive(true);
    GameCore::NpcCongratEvent::trigger();
    EXPECT_TRUE(IsCongrat(npc->playing()));
}

TEST(CompanionWithout, ItsLayoutTheLevelGoesOnWithoutIt) {
    // An empty resource folder means there is no layout to load. Create must then return null and
    // leave the canvas without children, so that the level can carry on.
    testing_support::TempDir empty{"npc-no-art"};
    engine::Engine engine{engine::EngineConfig{1, empty.Path(), {}}};
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.world(), "LevelCanvas", 100);
    EXPECT_EQ(NpcMeta::Create(engine.world(), canvas.transform()), nullptr);
    EXPECT_TRUE(canvas.transform().children().empty()) << "nothing half-built is left";
}

// Writes its name into the shared log when started.
struct Recorder : GameMeta {
    std::vector<std::string>* log = nullptr;
    void init() override { log->push_back(gameObject().name()); }
};
// The same recorder on the asynchronous base type, which the controller starts after the plain
// metas.
struct RecorderAsync : GameMetaAsync {
    std::vector<std::string>* log = nullptr;
    void init() override { log->push_back(gameObject().name()); }
};

// Creates a named object with the component and registers it. The log is set before the controller
// can call init, which writes through that pointer. The returned reference lets a caller
// deactivate or destroy the entry afterwards.
template <class T>
T& Listed(engine::World& world, MetaController& controller, const char* name, std::vector<std::string>& log) {
    auto& meta = world.CreateObject(name).AddComponent<T>();
    meta.log = &log;
    controller.add(meta);
    return meta;
}

TEST(StartHook, InitsActiveEntriesInListOrderMetasBeforeAsyncOnes) {
    engine::Engine engine{engine::EngineConfig{1, {}, {}}};
    engine::World& world = engine.world();
    std::vector<std::string> log;
    auto& controller = world.CreateObject("Meta").AddComponent<MetaController>();
    auto make = [&](const char* name) -> Recorder& { return Listed<Recorder>(world, controller, name, log); };
    auto makeAsync = [&](const char* name) -> RecorderAsync& {
        return Listed<RecorderAsync>(world, controller, name, log);
    };
    // Registered first on purpose: it must still start after C and A, which shows that the kind of
    // entry goes before the order of registration.
    makeAsync("AsyncFirst");
    make("C");
    make("Inactive").gameObject().SetActive(false);
    make("A");
    auto& hidden = world.CreateObject("HiddenParent");
    // This object stays active itself; only its parent is switched off below. The hook must
    // therefore look at the whole chain of parents and not just at the entry's own flag.
    auto& under = world.CreateObject("UnderInactiveParent", &hidden.transform()).AddComponent<Recorder>();
    under.log = &log;
    controller.add(under);
    hidden.SetActive(false);
    makeAsync("AsyncSecond");
    // Destroyed after it was registered, so the hook meets an entry whose object is gone and has
    // to pass over it.
    world.DestroyImmediate(make("Gone").gameObject());
    // Adding an entry also gives it a reference back to its controller.
    EXPECT_EQ(controller.listMeta.front()->controller.get(), &controller);

    engine.StepFixed();
    // Seven entries were registered. The inactive one, the one under an inactive parent and the
    // destroyed one drop out, which leaves four.
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A", "AsyncFirst", "AsyncSecond"}));
    engine.StepFixed();
    EXPECT_EQ(log.size(), 4u) << "once, when the screen starts";
}

} // namespace
