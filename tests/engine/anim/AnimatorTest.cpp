/*
 * Plays small clips on objects in a test engine and checks the pose, tint and clip time after an
 * exact number of 1/60 s frames. The fixture parses the embedded document once per test and shares
 * the clips among the animators it makes; a test then calls Play, steps with Frames and reads the
 * transform or the Swatch that a track drives. Two further groups need no animator: the parser's
 * messages for broken documents, and the library that gathers clips from files, leaves out broken
 * ones and logs them.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationXml.h"
#include "engine/anim/ITintable.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// The smallest thing with a colour: what a sprite renderer or a UI graphic is to an animation.
class Swatch : public Component, public ITintable {
public:
    Color color{1, 1, 1, 1};
    Color tint() const override { return color; }
    void SetTint(Color c) override { color = c; }
};

// Clips without a length attribute end at their last key: Move at 1 s, Squash at 0.4 s. Spin sets
// its cycle to 0.5 s. A path names the child that a track drives, and a track without one drives
// the animator's own object.
constexpr const char* kClips = R"(
<animations>
  <clip name="Move">
    <track property="position">
      <key time="0" value="0 0"/>
      <key time="1" value="10 -4"/>
    </track>
  </clip>
  <clip name="Spin" wrap="loop" length="0.5">
    <track property="rotation" path="Wheel">
      <key time="0" value="0"/>
      <key time="0.5" value="360"/>
    </track>
  </clip>
  <clip name="Blink">
    <track property="color">
      <key time="0" value="#FF0000"/>
      <key time="0.5" value="#0000FF80"/>
    </track>
  </clip>
  <clip name="Redden">
    <track property="color">
      <key time="0" value="1 0 0"/>
    </track>
  </clip>
  <clip name="Fade">
    <track property="alpha" path="Body/Face">
      <key time="0" value="1"/>
      <key time="0.5" value="0"/>
    </track>
  </clip>
  <clip name="Squash">
    <track property="scale" interpolation="step">
      <key time="0" value="1"/>
      <key time="0.4" value="2"/>
    </track>
  </clip>
</animations>)";

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        for (auto& clip : ParseAnimationClips(kClips))
            clips.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
    }
    Animator& MakeAnimated(GameObject& object) {
        Animator& animator = object.AddComponent<Animator>();
        for (auto& clip : clips)
            animator.AddClip(clip);
        return animator;
    }
    // Takes an object, not a transform, as parent, so calls can nest: Object("Face",
    // &Object("Body", &gem)) builds two levels in one line.
    GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
        return engine.world().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

TEST_F(AnimatorTest, TwoKeyPositionClipIsHalfWayAtItsMidpoint) {
    GameObject& chip = Object("chip");
    // Starts away from the clip's first key, so a pose applied late would show, and with a z that
    // the track must not touch.
    chip.transform().SetLocalPosition({3, 3, 7});
    Animator& animator = MakeAnimated(chip);
    animator.Play("Move");
    EXPECT_EQ(chip.transform().localPosition(), Vec3(0, 0, 7)); // the first pose shows at once
    // 30 frames are 0.5 s of a 1 s clip: x is half of 10, y half of -4.
    Frames(30);
    Vec3 p = chip.transform().localPosition();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, -2, 1e-4);
    EXPECT_EQ(p.z, 7); // two numbers leave z alone
    EXPECT_NEAR(animator.NormalizedTime("Move"), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, LoopingClipWrapsItsNormalisedTimeAndKeepsPlaying) {
    GameObject& root = Object("root");
    GameObject& wheel = Object("Wheel", &root);
    Animator& animator = MakeAnimated(root);
    animator.Play("Spin");
    Frames(45); // 0.75 s of a 0.5 s cycle
    EXPECT_TRUE(animator.IsPlaying("Spin"));
    // Time runs on past the cycle to 0.75, CycleTime takes off the finished 0.5 s cycle and leaves
    // 0.25, and NormalizedTime divides that by 0.5 to give 0.5. Half of 360 degrees is the 180
    // read from the wheel.
    EXPECT_NEAR(animator.Time("Spin"), 0.75, 1e-9);
    EXPECT_NEAR(animator.CycleTime("Spin"), 0.25, 1e-9);
    EXPECT_NEAR(animator.NormalizedTime("Spin"), 0.5f, 1e-4);
    EXPECT_NEAR(wheel.transform().localRotation(), 180, 1e-3);
    EXPECT_EQ(root.transform().localRotation(), 0); // the track names the child
}

TEST_F(AnimatorTest, OnceClipEndsHoldingItsLastPoseAndTellsOnce) {
    GameObject& chip = Object("chip");
    Animator& animator = MakeAnimated(chip);
    std::vector<std::string> ended;
    animator.onClipEnded.AddListener([&](const std::string& name) { ended.push_back(name); });
    animator.Play("Move");
    // One frame short of the clip's 1 s, so it still plays; the 60th frame reaches the end and
    // raises the signal.
    Frames(59);
    EXPECT_TRUE(animator.IsPlaying("Move"));
    EXPECT_TRUE(animator.IsPlaying());
    Frames(1);
    EXPECT_FALSE(animator.IsPlaying("Move"));
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(ended, std::vector<std::string>{"Move"});
    EXPECT_EQ(animator.NormalizedTime("Move"), 1.0f);
    Frames(30);
    EXPECT_EQ(chip.transform().localPosition(), Vec3(10, -4, 0));
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorTest, ColourTrackTintsAndAlphaTrackKeepsTheColour) {
    GameObject& gem = Object("gem");
    Swatch& swatch = gem.AddComponent<Swatch>();
    GameObject& face = Object("Face", &Object("Body", &gem));
    Swatch& faceSwatch = face.AddComponent<Swatch>();
    faceSwatch.color = {0.2f, 0.4f, 0.6f, 1};
    Animator& animator = MakeAnimated(gem);

    animator.Play("Blink");
    EXPECT_EQ(swatch.color, Color(1, 0, 0, 1)); // six hex digits are opaque
    Frames(15);
    EXPECT_NEAR(swatch.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(swatch.color.b, 0.5f, 1e-3);
    // #0000FF80 ends at an alpha of 0x80 / 0xFF, that is 128 / 255 or about 0.502, so half-way
    // from 1 it is about 0.751.
    EXPECT_NEAR(swatch.color.a, (1 + 128 / 255.0f) / 2, 1e-3);

    animator.Play("Fade");
    Frames(15);
    EXPECT_NEAR(faceSwatch.color.a, 0.5f, 1e-3);
    EXPECT_EQ(faceSwatch.color.r, 0.2f);
    EXPECT_FALSE(animator.IsPlaying("Blink")); // playing a clip stops the others

    // An alpha of neither 0 nor 1 shows whether the track overwrites it.
    swatch.color = {0, 1, 0, 0.3f};
    animator.Play("Redden"); // three numbers keep the alpha
    EXPECT_EQ(swatch.color, Color(1, 0, 0, 0.3f));
}

TEST_F(AnimatorTest, TimeSourceAndSpeedDecideHowFarAClipMoves) {
    // The expected value is clip time after 30 frames: 0.5 s of real time, times the time scale
    // unless unscaled, times the speed. Slow motion gives 0.5 * 0.5 = 0.25 and double speed 0.5 *
    // 2 = 1.0.
    struct Case {
        const char* label;
        double timeScale;
        bool unscaled;
        float speed;
        double expected;
    };
    for (Case c :
         {Case{"scaled, game stopped", 0, false, 1, 0}, Case{"unscaled, game stopped", 0, true, 1, 0.5},
          Case{"scaled, slow motion", 0.5, false, 1, 0.25}, Case{"double speed", 1, false, 2, 1.0}}) {
        SCOPED_TRACE(c.label);
        engine.time().timeScale = c.timeScale;
        Animator& animator = MakeAnimated(Object("chip"));
        animator.SetUnscaledTime(c.unscaled);
        animator.SetSpeed(c.speed);
        // Spin loops, so its time can run on to 1.0 though one cycle is 0.5 s. There is no Wheel
        // child here, and the time advances all the same.
        animator.Play("Spin");
        Frames(30);
        EXPECT_NEAR(animator.Time("Spin"), c.expected, 1e-9);
    }
}

TEST_F(AnimatorTest, StepInterpolationHoldsAndUniformScaleSetsBothAxes) {
    GameObject& chip = Object("chip");
    Animator& animator = MakeAnimated(chip);
    animator.Play("Squash");
    EXPECT_EQ(chip.transform().localScale(), Vec3(1, 1, 1));
    // 23 frames are 0.383 s, just before the key at 0.4 s; the 24th frame reaches it and the scale
    // jumps. The single number fills x and y and leaves z at 1.
    Frames(23);
    EXPECT_EQ(chip.transform().localScale(), Vec3(1, 1, 1));
    Frames(1);
    EXPECT_EQ(chip.transform().localScale(), Vec3(2, 2, 1));
}

TEST_F(AnimatorTest, UnknownNamesDoNothingAndMissingTargetsAreReported) {
    LogCapture log;
    GameObject& chip = Object("chip");
    Animator& animator = MakeAnimated(chip);
    animator.Play("NoSuchClip");
    animator.Stop("NoSuchClip");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FALSE(animator.AddClip("NoSuchClip"));
    animator.Play("Spin"); // there is no child "Wheel" here
    Frames(3);
    EXPECT_TRUE(animator.IsPlaying("Spin"));
    EXPECT_TRUE(log.Contains("drives \"Wheel\", which is not there", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"NoSuchClip\", which no animation file declares", LogLevel::Warning));
}

TEST_F(AnimatorTest, SetTimeShowsThatPoseAndPlayRestartsFromTheBeginning) {
    GameObject& chip = Object("chip");
    Animator& animator = MakeAnimated(chip);
    animator.Play("Move");
    // The pose is applied by the call itself, with no frame in between: 0.25 of the way to 10 is
    // 2.5.
    animator.SetTime("Move", 0.25);
    EXPECT_NEAR(chip.transform().localPosition().x, 2.5f, 1e-4);
    Frames(10);
    animator.Play("Move");
    EXPECT_EQ(animator.Time("Move"), 0);
    EXPECT_EQ(chip.transform().localPosition().x, 0);
}

TEST_F(AnimatorTest, QueuedClipFollowsTheEndOfAClipOrOfALoopsCycle) {
    GameObject& root = Object("root");
    Object("Wheel", &root);
    Animator& animator = MakeAnimated(root);
    std::vector<std::string> ended;
    animator.onClipEnded.AddListener([&](const std::string& name) { ended.push_back(name); });

    animator.PlayQueued("Squash"); // nothing plays: at once
    EXPECT_TRUE(animator.IsPlaying("Squash"));
    animator.PlayQueued("Spin");
    Frames(23);
    EXPECT_TRUE(animator.IsPlaying("Squash"));
    Frames(1); // Squash ends at 0.4 s
    EXPECT_TRUE(animator.IsPlaying("Spin"));
    EXPECT_EQ(ended, std::vector<std::string>{"Squash"});

    Frames(12); // 0.2 s into a 0.5 s cycle
    animator.PlayQueued("Move");
    // 12 and 17 frames are 29 of the 30 in Spin's 0.5 s cycle, so the queued clip has to wait one
    // frame more.
    Frames(17);
    EXPECT_TRUE(animator.IsPlaying("Spin"));
    Frames(1); // the cycle is over
    EXPECT_TRUE(animator.IsPlaying("Move"));
    EXPECT_EQ(animator.Time("Move"), 0);
    EXPECT_EQ(animator.queued(), "");

    animator.PlayQueued("Spin");
    animator.Play("Squash"); // an explicit play drops the queue
    // 40 frames outlast Squash's 24. Had Spin stayed in the queue it would be looping now and
    // IsPlaying would still be true.
    Frames(40);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST(AnimationXmlTest, BrokenDocumentsNameWhatIsWrong) {
    struct Case {
        const char* xml;
        const char* message;
    };
    // Clips, tracks and keys are numbered from 1 in the messages, and a clip with no name is known
    // by its number.
    const Case cases[] = {
        {"<animations><clip", "not XML"},
        {"<clips/>", "root is not <animations>"},
        {"<animations><clip><track property='alpha'><key time='0' value='1'/></track></clip></animations>",
         "clip 1: a clip needs a name"},
        {"<animations><clip name='A' wrap='bounce'/></animations>", "clip \"A\": unknown wrap \"bounce\""},
        {"<animations><clip name='A'><track property='size'/></clip></animations>",
         "clip \"A\", track 1: unknown property \"size\""},
        {"<animations><clip name='A'><track property='alpha'/></clip></animations>",
         "needs at least one key"},
        {"<animations><clip name='A'><track property='position'><key time='0' value='1'/></track></clip>"
         "</animations>",
         "clip \"A\", track 1, key 1: position needs 2 to 3 numbers, got \"1\""},
        {"<animations><clip name='A'><track property='scale'><key time='0' value='1'/><key time='1' value='1 "
         "2'/>"
         "</track></clip></animations>",
         "key 2: 2 numbers where the track's first key has 1"},
        {"<animations><clip name='A'><track property='alpha'><key time='1' value='1'/><key time='0.5' "
         "value='0'/>"
         "</track></clip></animations>",
         "key 2 comes before the key ahead of it"},
        {"<animations><clip name='A'><track property='alpha'><key time='-1' "
         "value='1'/></track></clip></animations>",
         "time \"-1\" is no time"},
        {"<animations><clip name='A'><track property='alpha'><key time='0' "
         "value='x'/></track></clip></animations>",
         "\"x\" is not a number"},
        {"<animations><clip name='A'><track property='color'><key time='0' value='#12345'/></track></clip>"
         "</animations>",
         "colour \"#12345\" is not #RRGGBB"},
        {"<animations><clip name='A' wrap='loop'><track property='alpha'><key time='0' "
         "value='1'/></track></clip>"
         "</animations>",
         "a looping clip needs a length above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            ParseAnimationClips(c.xml);
            ADD_FAILURE() << "no error";
        } catch (const AnimationFormatError& e) {
            // Looks for a fragment, since the full text may carry more context than a row gives.
            // An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationLibraryTest, ReadsEveryFileAndLeavesOutABrokenOneWithItsName) {
    // The process id keeps simultaneous test runs apart, and the removal below clears what an
    // earlier run with the same id may have left.
    const auto root =
        std::filesystem::temp_directory_path() / ("tessal_anim_library_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Animations");
    std::ofstream(root / "Animations" / "good.xml")
        << "<animations><clip name='Pulse' wrap='loop' length='1'><track property='alpha'>"
           "<key time='0' value='1'/></track></clip></animations>";
    std::ofstream(root / "Animations" / "again.xml")
        << "<animations><clip name='Pulse'><track property='alpha'><key time='0' value='0'/></track></clip>"
           "<clip name='Other'><track property='alpha'><key time='0' value='0'/></track></clip></animations>";
    std::ofstream(root / "Animations" / "bad.xml")
        << "<animations><clip name='Bad' wrap='sideways'/></animations>";
    // Set up ahead of the engine so that it hears the errors logged while the library reads its
    // files.
    LogCapture log;
    {
        Engine engine{EngineConfig{1, root, {}}};
        auto& library = engine.Service<AnimationLibrary>();
        // Names come back sorted and without repeats: Pulse is listed once though two files
        // declare it, and Bad is missing because its file was refused.
        EXPECT_EQ(library.Names(), (std::vector<std::string>{"Other", "Pulse"}));
        EXPECT_FALSE(library.Find("Bad"));
        // "again.xml" sorts first, so its "Pulse" is the one kept.
        EXPECT_FALSE(library.Find("Pulse")->looping());
    }
    EXPECT_TRUE(log.Contains("bad.xml: clip \"Bad\": unknown wrap \"sideways\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("good.xml: clip \"Pulse\" is declared twice", LogLevel::Error));
    std::filesystem::remove_all(root);
}

TEST_F(AnimatorTest, ShippedAnimationFilesAllLoad) {
    // The capture comes first, since asking for the library service is what first makes it and
    // loads the files.
    LogCapture log;
    auto names = engine.Service<AnimationLibrary>().Names();
    // Warnings pass; an error, such as a broken file or a clip declared twice, fails with its own
    // text.
    for (const auto& line : log.Lines())
        EXPECT_LT(line.level, LogLevel::Error) << line.text;
    for (const char* name : {"ChipLanding", "ChipDestroying", "ChipHighlight", "PopupOpen", "PopupClose"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

} // namespace
