/*
 * Checks the audio path from source to mixer to output device by counting frames, not by
 * listening. A source asks the mixer for clips and starts voices; frames move those voices on, and
 * tests read their state back from the source or from the mixer's list of playing voices. Time is
 * exact because a frame is 1/60 s, so clip lengths turn into frame counts. Fades, pauses and
 * volumes are checked the same way. The later tests leave the fixture to control the number of
 * engines, the output or the resource folder themselves.
 */
#include "engine/audio/AudioSource.h"
#include "support/Deadline.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class AudioTest : public EngineTest {
protected:
    // Members are initialised after the base class, so the fixture's engine already exists when
    // the mixer is asked for.
    AudioMixer& mixer = engine.Service<AudioMixer>();

    AudioSource& MakeSource(const std::string& name = "speaker") {
        return engine.world().CreateObject(name).AddComponent<AudioSource>();
    }
    // Whole frames a clip of `seconds` sounds for once started between frames.
    static int FramesOf(double seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-9)); }
};

TEST_F(AudioTest, TestsRunOnAnOutputThatAcceptsSounds) {
    // CTest sets the dummy driver; the mixer must have taken it rather than gone silent.
    EXPECT_TRUE(mixer.audible());
    EXPECT_EQ(mixer.device().driver(), "dummy");
}

TEST_F(AudioTest, OneShotIsReportedPlayingUntilItsLengthHasPassed) {
    AudioSource& source = MakeSource();
    auto pop = mixer.Clip("pop");
    ASSERT_TRUE(pop);
    EXPECT_NEAR(pop->length(), 0.09, 0.001);

    source.PlayOneShot(pop);
    EXPECT_TRUE(mixer.IsPlaying("pop"));
    EXPECT_TRUE(source.isPlaying());
    // The clip lasts about 0.09 s, or 5.4 frames, which rounds up to 6: it still plays after 5
    // frames and has ended after the sixth.
    Frames(FramesOf(pop->length()) - 1);
    EXPECT_TRUE(mixer.IsPlaying("pop"));
    Frames(1);
    EXPECT_FALSE(mixer.IsPlaying("pop"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioTest, ClipWithoutSamplesIsStillTrackedAsASilentOutputWouldTrackIt) {
    // 0.05 s is exactly three frames, so the voice lives through two and is gone after the third,
    // though there are no samples to play.
    VoiceId voice = mixer.Play(AudioClip::Silent("beep", 0.05), 0.7f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer.IsPlaying("beep"));
    Frames(2);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_NEAR(mixer.Time(voice), 2.0 / 60, 1e-9);
    Frames(1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // Id 0 means that no voice was started, which is what a null clip gives.
    EXPECT_EQ(mixer.Play(nullptr, 1, false), 0u);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWrapsWhileAOnceClipEnds) {
    struct Case {
        bool loop;
        bool playingAfterTwoCycles;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        AudioSource& source = MakeSource();
        source.SetClip("music_level");
        ASSERT_TRUE(source.clip());
        source.SetLoop(c.loop);
        source.Play();
        // Two full lengths plus a quarter second put a looping clip 0.25 s into its third cycle,
        // while a clip played once has long ended.
        engine.RunFor(2 * source.clip()->length() + 0.25);
        EXPECT_EQ(source.isPlaying(), c.playingAfterTwoCycles);
        EXPECT_EQ(mixer.IsPlaying("music_level"), c.playingAfterTwoCycles);
        if (c.loop) {
            EXPECT_NEAR(source.time(), 0.25, 1.0 / 60);
            // The looping voice must be stopped before the next pass, because the mixer is asked
            // by clip name and would find this one still playing.
            source.Stop();
        }
        EXPECT_FALSE(mixer.IsPlaying("music_level"));
    }
}

TEST_F(AudioTest, FadeReachesItsTargetInUnscaledTimeWhileTheGameIsStopped) {
    // With the time scale at zero, game time stands still, so any progress of the fade must come
    // from unscaled time.
    engine.time().timeScale = 0;
    AudioSource& source = MakeSource();
    source.SetClip("music_level");
    source.SetLoop(true);
    source.Play();
    int done = 0;
    // The fade runs from 1 to 0.2 over 30 frames. After 15 it is halfway, at 0.6; after 29 the
    // callback has not run, and the thirtieth frame runs it.
    source.FadeTo(0.2f, 0.5, [&] { ++done; });

    Frames(15);
    EXPECT_NEAR(source.volume(), 0.6f, 0.01f);
    EXPECT_TRUE(source.fading());
    Frames(14);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(source.volume(), 0.2f);
    ASSERT_EQ(mixer.Playing().size(), 1u);
    // The playing voice follows the fade too, not just the value stored in the source.
    EXPECT_FLOAT_EQ(mixer.Playing()[0].volume, 0.2f);
    // More frames after the end make sure the callback is not run a second time.
    Frames(30);
    EXPECT_EQ(done, 1);
}

TEST_F(AudioTest, NewFadeOrVolumeReplacesARunningFadeWithoutItsCallback) {
    AudioSource& source = MakeSource();
    int first = 0, second = 0;
    source.FadeTo(0, 1.0, [&] { ++first; });
    Frames(10);
    source.FadeTo(1, 0.1, [&] { ++second; });
    // Ten frames are about 0.17 s, enough for the 0.1 s fade to end and call back.
    Frames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    source.FadeTo(0, 1.0, [&] { ++first; });
    source.SetVolume(0.5f);
    // 90 frames are 1.5 s, past the point where the dropped 1 s fade would have ended and called
    // back.
    Frames(90);
    EXPECT_EQ(first, 0);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
}

TEST_F(AudioTest, UnknownOrUnsafeClipNamesPlayNothingAndAreReportedOnce) {
    LogCapture log;
    AudioSource& source = MakeSource();
    source.PlayOneShot("no_such_sound");
    source.PlayOneShot("no_such_sound");
    // A path is refused as a name even where it leads back into the sound folder.
    source.SetClip("../Audio/click");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    int reports = 0;
    // Each comparison adds 0 or 1, so the sum is the number of lines that mention the clip. Two
    // attempts must leave one line.
    for (const auto& line : log.Lines())
        reports += line.text.find("no_such_sound") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log.Contains("\"../Audio/click\" is not a clip name"));
}

TEST_F(AudioTest, MuteAndMasterVolumeSilenceWithoutStoppingAnything) {
    AudioSource& source = MakeSource();
    source.SetVolume(0.5f);
    source.SetClip("music_level");
    source.SetLoop(true);
    source.Play();
    mixer.SetMasterVolume(0.5f);
    ASSERT_EQ(mixer.Playing().size(), 1u);
    // Audible volume is the voice's volume times the master volume: 0.5 * 0.5 = 0.25. Muting
    // brings only this product to zero; the voice's own volume stays at 0.5.
    EXPECT_FLOAT_EQ(mixer.Playing()[0].audibleVolume, 0.25f);
    mixer.SetMuted(true);
    Frames(3);
    ASSERT_EQ(mixer.Playing().size(), 1u);
    EXPECT_FLOAT_EQ(mixer.Playing()[0].audibleVolume, 0.0f);
    EXPECT_FLOAT_EQ(mixer.Playing()[0].volume, 0.5f);
    mixer.SetMuted(false);
    // No frame runs after unmuting, so the change must show at once.
    EXPECT_FLOAT_EQ(mixer.Playing()[0].audibleVolume, 0.25f);
}

TEST_F(AudioTest, PausedSourceAndPausedGameHoldTheirPlace) {
    AudioSource& source = MakeSource();
    source.SetClip("music_level");
    source.Play();
    Frames(6);
    source.Pause();
    Frames(60);
    EXPECT_FALSE(source.isPlaying());
    // Six frames played before the pause make 0.1 s, and the sixty paused ones add nothing.
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    source.UnPause();
    // The source is running again here, so now it is the engine's own pause that has to hold the
    // position.
    engine.SetPaused(true);
    Frames(60);
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    engine.SetPaused(false);
    Frames(6);
    EXPECT_NEAR(source.time(), 0.2, 1e-6);
}

TEST_F(AudioTest, DisabledOrDestroyedSourceFallsSilent) {
    AudioSource& kept = MakeSource("kept");
    AudioSource& disabled = MakeSource("disabled");
    AudioSource& destroyed = MakeSource("destroyed");
    for (AudioSource* s : {&kept, &disabled, &destroyed}) {
        s->SetClip("music_level");
        s->SetLoop(true);
        s->Play();
        s->PlayOneShot("match");
    }
    // Three sources each hold a looping clip and a one-shot, which makes six voices.
    EXPECT_EQ(mixer.VoiceCount(), 6u);
    disabled.gameObject().SetActive(false);
    engine.world().Destroy(destroyed.gameObject());
    // The destroyed source is removed at the end of the frame, so its voices can be counted as
    // gone only after one has run.
    Frames(1);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    EXPECT_TRUE(kept.isPlaying());
    // Stop ends the one-shot along with the clip, taking the count from two to zero.
    kept.Stop();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioTest, OneShotsFollowTheSourceVolume) {
    AudioSource& source = MakeSource();
    source.PlayOneShot("match", 0.5f);
    // The volume is changed after the one-shot began and still applies to it: 0.5 * 0.4 = 0.2.
    source.SetVolume(0.4f);
    ASSERT_EQ(mixer.Playing().size(), 1u);
    EXPECT_FLOAT_EQ(mixer.Playing()[0].volume, 0.2f);
}

TEST_F(AudioTest, EveryShippedSoundLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine.resources().Path("Audio"))) {
        SCOPED_TRACE(entry.path().string());
        // A clip is looked up by its file name without the extension.
        auto clip = mixer.Clip(entry.path().stem().string());
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.01);
        EXPECT_TRUE(clip->chunk());
        ++count;
    }
    // The lower bound keeps the test from passing on an almost empty folder, where the loop would
    // check little or nothing.
    EXPECT_GE(count, 6);
}

TEST(AudioDeviceTest, MixersOfTwoEnginesShareOneOutputThatClosesWithTheLast) {
    std::weak_ptr<AudioDevice> seen;
    {
        Engine first{EngineConfig{1, TESSAL_RESOURCE_DIR, {}}};
        Engine second{EngineConfig{2, TESSAL_RESOURCE_DIR, {}}};
        auto& a = first.Service<AudioMixer>();
        auto& b = second.Service<AudioMixer>();
        EXPECT_EQ(&a.device(), &b.device());
        // A weak pointer does not keep the device open, so after the block it shows whether the
        // two mixers were its last holders.
        seen = AudioDevice::Acquire();
    }
    EXPECT_TRUE(seen.expired());
}

} // namespace

namespace {

TEST(AudioClipTest, WithoutAnOutputOnlyTheLengthIsReadAndBadFilesAreErrors) {
    const std::filesystem::path audio = std::filesystem::path(TESSAL_RESOURCE_DIR) / "Audio";
    // With no output passed in, the length is still read from the file but no chunk is made.
    auto loaded = AudioClip::Load(audio / "match.wav", "match", nullptr);
    ASSERT_TRUE(loaded.clip) << loaded.error;
    EXPECT_NEAR(loaded.clip->length(), 0.55, 0.001);
    EXPECT_EQ(loaded.clip->chunk(), nullptr);

    auto missing = AudioClip::Load(audio / "absent.wav", "absent", nullptr);
    EXPECT_FALSE(missing.clip);
    // A failed load returns an empty clip with a text that says why, and leaves the logging to its
    // caller.
    EXPECT_FALSE(missing.error.empty());
}

} // namespace

namespace {

// Each row puts something that is no sound where a sound file belongs.
struct BrokenSound {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. It returns void because a
    // fatal gtest assertion, as in the pipe row, leaves its function by a bare return.
    void (*make)(const std::filesystem::path& file);
    const char* logged;
};

const BrokenSound kBrokenSounds[] = {
    {"NotASound", [](const std::filesystem::path& f) { std::ofstream(f) << "this is no sound"; },
     "broken.wav"},
    // Reading it would wait for a writer for ever.
    {"NamedPipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     "broken.wav: it is a named pipe"},
    {"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
     "broken.wav: it is a folder"},
};

class AudioMixerTest : public testing::TestWithParam<BrokenSound> {};

TEST_P(AudioMixerTest, BrokenSoundFileIsLoggedAndPlaysNothing) {
    testing_support::Deadline deadline;
    testing_support::TempDir root;
    std::filesystem::create_directories(root.Path() / "Audio");
    GetParam().make(root.Path() / "Audio" / "broken.wav");
    // A fatal assertion inside make leaves only that function, so the test has to check for it and
    // stop here itself.
    if (HasFatalFailure()) return;
    LogCapture log;
    {
        Engine engine{EngineConfig{1, root.Path(), {}}};
        auto& source = engine.world().CreateObject("speaker").AddComponent<AudioSource>();
        source.PlayOneShot("broken");
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(engine.Service<AudioMixer>().VoiceCount(), 0u);
    }
    EXPECT_TRUE(log.Contains("audio: cannot read", LogLevel::Error));
    // The row's text pins down the reason, so a pipe or a folder has to be recognised as such and
    // not just fail to load.
    EXPECT_TRUE(log.Contains(GetParam().logged, LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfASound, AudioMixerTest, testing::ValuesIn(kBrokenSounds),
                         testing_support::ByName{});

} // namespace
