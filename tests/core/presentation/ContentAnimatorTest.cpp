/*
 * Drives ContentAnimator on a live object and checks how the logical names its callers use turn
 * into plays of library clips on the engine::Animator beside it. The fixture starts the engine,
 * registers two short clips and builds one animated object; the tests then issue Play, Stop,
 * Complete or PlayAndWait and step frames of 1/60 s before reading either component. Durations
 * therefore appear as frame counts, with a few frames of margin. The last two tests leave that
 * object alone: one builds a player from prototype XML, the other looks up in the library every
 * clip the shipped prototypes name.
 */
#include "PresentationFixture.h"

#include "core/presentation/ContentAnimator.h"
#include "support/LogCapture.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationLibrary.h"

#include <cmath>
#include <string>

namespace presentation_test {
namespace {

using testing_support::LogCapture;

// TestPulse has scale 1 at both ends of its loop, so a stop at the cycle boundary leaves the
// object at its normal size. At 1/60 s a frame, its cycle is 48 frames and TestPop lasts 12; the
// frame counts in the tests depend on these lengths.
constexpr const char* kClips = R"(<animations>
  <clip name="TestPulse" wrap="loop" length="0.8">
    <track property="scale"><key time="0" value="1"/><key time="0.4" value="2"/><key time="0.8" value="1"/></track>
  </clip>
  <clip name="TestPop" wrap="once" length="0.2">
    <track property="rotation"><key time="0" value="0"/><key time="0.2" value="90"/></track>
  </clip>
</animations>)";

class ContentAnimatorTest : public PresentationTest {
protected:
    // Both pointers refer to components of the Chip object and own nothing, so a test that
    // destroys the object must not use them afterwards.
    ContentAnimator* player = nullptr;
    engine::Animator* animator = nullptr;

    void SetUp() override {
        PresentationTest::SetUp();
        StartEngine();
        auto& library = engine->Service<engine::AnimationLibrary>();
        library.AddDocument(kClips, "test clips");
        engine::GameObject& object = engine->world().CreateObject("Chip");
        // The object stays inactive until its clip list is filled, so the list is complete when
        // activation comes. The engine::Animator is looked up only after that, since the fixture
        // never adds one itself.
        object.SetActive(false);
        player = &object.AddComponent<ContentAnimator>();
        // Landing is listed twice with different clips, so a lookup that let the last entry win
        // would play TestPulse and be noticed. Missing has a name but a null clip.
        player->clips = {{"Highlight", library.Find("TestPulse")},
                         {"Landing", library.Find("TestPop")},
                         {"Missing", nullptr},
                         {"Landing", library.Find("TestPulse")}};
        object.SetActive(true);
        animator = object.GetComponent<engine::Animator>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null animator.
        ASSERT_NE(animator, nullptr);
    }
    double Seconds(int frames) const { return frames / 60.0; }
};

TEST_F(ContentAnimatorTest, NamesItDoesNotHaveDoNothing) {
    LogCapture log;
    player->Play("Landing");
    // Nope was never listed, while Missing is listed without a clip; a caller must see no
    // difference between the two.
    for (const char* name : {"Nope", "Missing", ""}) {
        player->Play(name);
        player->Stop(name);
        player->Complete(name);
        player->CompleteAndPlay(name);
        EXPECT_FALSE(player->IsPlaying(name)) << name;
        EXPECT_FALSE(player->Item(name)) << name;
    }
    // The clip that was asked for before goes on untouched.
    EXPECT_EQ(player->current_clip, "Landing");
    EXPECT_TRUE(animator->IsPlaying("TestPop"));
    // Three frames give a request wrongly left pending by Complete or CompleteAndPlay time to act,
    // while Landing, at 12 frames, is still running by itself.
    Frames(3);
    EXPECT_TRUE(animator->IsPlaying("TestPop"));
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // reached while the list is empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(ContentAnimatorTest, MapsLogicalNamesKeepingTheFirstOfARepeatedName) {
    EXPECT_EQ(player->GetClipNames(), (std::vector<std::string>{"Highlight", "Landing"}));
    // Four entries give two engine clips: the null one and the repeated Landing add nothing.
    EXPECT_EQ(animator->ClipNames(), (std::vector<std::string>{"TestPulse", "TestPop"}));
    player->Play("Landing");
    EXPECT_TRUE(animator->IsPlaying("TestPop"));
    EXPECT_TRUE(player->IsPlaying("Landing"));
    EXPECT_FALSE(player->IsPlaying("Highlight"));
    ASSERT_TRUE(player->Item("Landing"));
    EXPECT_EQ(player->Item("Landing")->clip->name, "TestPop");
}

TEST_F(ContentAnimatorTest, PlayStartsFromTheBeginningAndStopClearsTheCurrentName) {
    player->Play("Highlight");
    Frames(12);
    // Twelve frames are 0.2 s; the lower bound of 0.15 allows for a start a frame or two late.
    EXPECT_GT(animator->Time("TestPulse"), 0.15);
    player->Play("Highlight");
    // Read with no frame stepped since the second Play, so the rewind has to happen inside the
    // call.
    EXPECT_DOUBLE_EQ(animator->Time("TestPulse"), 0.0);
    EXPECT_EQ(player->current_clip, "Highlight");
    player->Stop("Highlight");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->current_clip.empty());
}

// A routine that plays and waits, and notes the frame it went on.
engine::Routine PlayThenNote(ContentAnimator& player, std::string name, int64_t& doneFrame,
                             engine::Engine& e) {
    // The name is a by-value parameter, so the coroutine keeps its own copy while suspended. The
    // frame counter it writes is a reference and has to outlive the wait.
    co_await player.PlayAndWait(name);
    doneFrame = e.time().frameCount;
}

TEST_F(ContentAnimatorTest, PlayAndWaitLastsWhileTheClipPlaysAndNotAtAllForAnUnknownName) {
    // -1 means the routine has not gone on yet, which no real frame count can equal.
    int64_t unknownDone = -1;
    player->StartRoutine(PlayThenNote(*player, "Nope", unknownDone, *engine));
    // No frame has been stepped, so StartRoutine itself must have run the routine to its end; a
    // wait of even one frame would leave -1 here.
    EXPECT_EQ(unknownDone, 0) << "an unknown name must not hold its caller for a frame";

    int64_t landingDone = -1;
    player->StartRoutine(PlayThenNote(*player, "Landing", landingDone, *engine));
    Frames(30);
    // 0.2 s of clip from the frame after Play: it ends on the 12th frame and the waiter goes on then.
    EXPECT_GE(landingDone, 12);
    EXPECT_LE(landingDone, 14);
}

TEST_F(ContentAnimatorTest, AWaiterGoesOnWhenTheContentDiesUnderIt) {
    // The waiter runs on another object; the content is destroyed half-way through its clip.
    auto& waiter = engine->world().CreateObject("Waiter").AddComponent<ContentAnimator>();
    int64_t done = -1;
    // Highlight loops, so the clip itself gives the waiter no end to wait for. If the destroyed
    // player did not release it, done would stay at -1.
    waiter.StartRoutine(PlayThenNote(*player, "Highlight", done, *engine));
    Frames(5);
    engine->world().Destroy(player->gameObject());
    Frames(2);
    EXPECT_GE(done, 5);
}

TEST_F(ContentAnimatorTest, CompleteLetsAHalfWayLoopFinishItsCycleAndStopsAtItsStart) {
    player->Play("Highlight");
    Frames(24); // 0.4 s: half of the 0.8 s cycle
    ASSERT_NEAR(animator->CycleTime("TestPulse"), 0.4, 0.02);
    player->Complete("Highlight");

    int framesUntilStop = 0;
    // The cap keeps a completion that never comes from hanging the test; reaching 120 then fails
    // the upper bound below.
    while (player->IsPlaying("Highlight") && framesUntilStop < 120) {
        Frames(1);
        ++framesUntilStop;
    }
    // The remaining 0.4 s of the cycle (24 frames), then one frame at the cycle's start.
    EXPECT_GE(framesUntilStop, 24);
    EXPECT_LE(framesUntilStop, 27);
    EXPECT_LE(animator->CycleTime("TestPulse"), ContentAnimator::kCompleteWindow);
    EXPECT_TRUE(player->current_clip.empty());
    EXPECT_NEAR(player->transform().localScale().x, 1.0f, 0.05f) << "it rests at the cycle's start pose";
}

TEST_F(ContentAnimatorTest, CompleteNearTheCycleStartStopsAtOnce) {
    player->Play("Highlight");
    Frames(3);
    player->Complete("Highlight");
    // Three frames in is only 0.05 s. Waiting for the next cycle start would take about 45 more
    // frames, so a stop within two shows that the start just passed is accepted.
    Frames(2);
    EXPECT_FALSE(player->IsPlaying("Highlight"));
}

TEST_F(ContentAnimatorTest, CompleteOfAStoppedClipDoesNotLingerToStopALaterPlay) {
    player->Play("Highlight");
    Frames(24);
    player->Stop("Highlight");
    player->Complete("Highlight");
    // These frames let anything Complete left behind run against the stopped clip before the new
    // Play.
    Frames(2);
    player->Play("Highlight");
    Frames(90); // more than a cycle: a waiting completion would have stopped it by now
    EXPECT_TRUE(player->IsPlaying("Highlight"));
}

TEST_F(ContentAnimatorTest, CompleteAndPlayWaitsForTheObjectsClipToEnd) {
    player->Play("Landing");
    // The argument is the clip to play next; the one waited for is whatever the object is playing.
    // Landing takes 12 frames, so it still runs at frame 6, and Highlight has taken over by frame
    // 16.
    player->CompleteAndPlay("Highlight");
    Frames(6);
    EXPECT_TRUE(player->IsPlaying("Landing"));
    EXPECT_FALSE(player->IsPlaying("Highlight"));
    Frames(10);
    EXPECT_TRUE(player->IsPlaying("Highlight"));
    EXPECT_EQ(player->current_clip, "Highlight");
}

TEST_F(ContentAnimatorTest, IgnoringTheTimeScaleKeepsTheClipMovingWhileTheGameIsPaused) {
    struct Case {
        bool ignoreTimeScale;
        double expectedTime;
    };
    // Both cases share one player. Play rewinds the clip, so the 7 frames gained in the first case
    // do not carry into the second, which expects exactly 0.
    for (const Case c : {Case{true, 7 / 60.0}, Case{false, 0.0}}) {
        engine->time().timeScale = 0;
        player->ignoreTimeScale = c.ignoreTimeScale;
        player->Play("Highlight");
        Frames(7);
        EXPECT_NEAR(animator->Time("TestPulse"), c.expectedTime, 1e-6) << c.ignoreTimeScale;
    }
    // A once clip runs to its end and stops under a paused game too.
    player->ignoreTimeScale = true;
    player->Play("Landing");
    // The time scale is still 0 from the loop, so the 12 frames of Landing can only pass on
    // unscaled time.
    Frames(16);
    EXPECT_FALSE(player->IsPlaying("Landing"));
}

TEST_F(ContentAnimatorTest, PrototypeAnimatorElementBuildsThePlayerWithLibraryClips) {
    LogCapture log;
    // Two of the four entries survive. Typo names a clip the library lacks and is dropped with a
    // warning that quotes it; Unset gives no clip and is dropped as well.
    engine::GameObject& made = Build(R"(<Prototypes>
      <Prototype name="Flash" kind="AnimationEffect">
        <Visuals>
          <Animator ignoreTimeScale="true">
            <Clip name="OnAwake" clip="TestPop"/>
            <Clip name="Pulse" clip="TestPulse"/>
            <Clip name="Typo" clip="NoSuchClip"/>
            <Clip name="Unset"/>
          </Animator>
        </Visuals>
      </Prototype></Prototypes>)");
    auto* built = made.GetComponent<ContentAnimator>();
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->ignoreTimeScale);
    EXPECT_EQ(built->GetClipNames(), (std::vector<std::string>{"OnAwake", "Pulse"}));
    EXPECT_TRUE(log.Contains("NoSuchClip", engine::LogLevel::Warning));
    built->Play("Pulse");
    EXPECT_TRUE(made.GetComponent<engine::Animator>()->IsPlaying("TestPulse"));
}

TEST_F(ContentAnimatorTest, ShippedClipsThatContentsNameAllExist) {
    // Every clip a shipped prototype plays must be declared, or that content would stand still.
    auto& library = engine->Service<engine::AnimationLibrary>();
    const int clips =
        ForEachShippedClip("Animator", [&](const PrototypeData& prototype, const PrototypeNode& clip) {
            EXPECT_TRUE(library.Find(clip.String("clip")))
                << prototype.name << " plays \"" << clip.String("clip") << "\" as " << clip.String("name");
        });
    // Without this check the test would also pass after visiting nothing, for example if no
    // document declared an Animator.
    EXPECT_GT(clips, 0) << "the shipped contents play clips";
}

} // namespace
} // namespace presentation_test
