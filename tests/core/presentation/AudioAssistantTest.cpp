/*
 * Plays sounds and music through a real mixer and checks what is heard by looking at the voices it
 * reports. An assistant is created on an inactive object, adjusted, then switched on, so its
 * stored settings and library are in place when it starts. Time moves only through Frames, at 1/60
 * s each, and the frame counts are chosen to land inside or just past the 0.02 s shot window, the
 * 0.1 s fade-out and the 0.3 s fade-in. The second fixture adds a content's own sound player on
 * top, which maps its event names to sounds of the assistant.
 */
#include "PresentationFixture.h"

#include "core/presentation/AudioAssistant.h"
#include "core/presentation/ContentSound.h"
#include "core/session/SessionInfo.h"
#include "support/LogCapture.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PrefStores.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace presentation_test {
namespace {

using testing_support::LogCapture;

class AudioAssistantTest : public PresentationTest {
protected:
    // Points into the engine's world and does not own the component. It is null until
    // MakeAssistant runs and is invalid once the engine is reset.
    AudioAssistant* audio = nullptr;

    // An assistant over the shipped sound library, or over `setUp`'s lists when given.
    AudioAssistant& MakeAssistant(const std::function<void(AudioAssistant&)>& setUp = {}) {
        engine::GameObject& object = engine->world().CreateObject("Audio");
        // Keeps the component from starting when it is added, so setUp can still change the
        // library file and the lists. Activating the object below then starts it with those
        // settings.
        object.SetActive(false);
        audio = &object.AddComponent<AudioAssistant>();
        if (setUp) setUp(*audio);
        object.SetActive(true);
        return *audio;
    }
    engine::AudioMixer& mixer() { return engine->Service<engine::AudioMixer>(); }
    // Voices playing any of the clips of the sound `name`.
    size_t Voices(std::string_view name) {
        const AudioAssistant::Sound* sound = audio->GetSoundByName(name);
        if (!sound) return 0;
        // Counts voices by clip name, so two sounds that share a clip would each count the other's
        // voices. An unknown sound counts as zero.
        size_t n = 0;
        for (const auto& playing : mixer().Playing())
            for (const auto& clip : sound->clips)
                n += playing.clip == clip->name() ? 1 : 0;
        return n;
    }
    float MusicVolume() { return audio->music->volume(); }
    // The music source's clip name, empty when it has none.
    std::string MusicClip() { return audio->music->clip() ? audio->music->clip()->name() : std::string(); }
};

TEST_F(AudioAssistantTest, ShippedLibraryLoadsEveryTrackAndSoundWithItsClips) {
    StartEngine();
    mixer(); // opens the output first: what the device says is not the library's business
    LogCapture log;
    MakeAssistant();
    EXPECT_GE(audio->tracks.size(), 3u);
    for (const auto& track : audio->tracks)
        EXPECT_TRUE(track.track) << track.fullName;
    for (const auto& sound : audio->sounds)
        EXPECT_FALSE(sound.clips.empty()) << sound.fullName;
    // The first log line is read only if the check fails, and then there is at least one line.
    EXPECT_FALSE(log.Contains("audio:")) << log.Lines().front().text;
}

TEST_F(AudioAssistantTest, TwentyShotsInOneFramePlayOnceAndAShotAWindowLaterPlaysAgain) {
    StartEngine();
    MakeAssistant();
    // All twenty calls fall into the same window, so only the first one starts a voice.
    for (int i = 0; i < 20; ++i)
        AudioAssistant::Shot("pop");
    EXPECT_EQ(Voices("pop"), 1u);
    Frames(1); // 1/60 s: still inside the first 0.02 s window
    AudioAssistant::Shot("pop");
    EXPECT_EQ(Voices("pop"), 1u);
    // Three frames have now passed since the first shot, 0.05 s, so the window is over. The first
    // voice is still playing, which makes two.
    Frames(2); // 0.05 s after the first shot
    AudioAssistant::Shot("pop");
    EXPECT_EQ(Voices("pop"), 2u);
    // Another name is not held back by the first.
    AudioAssistant::Shot("landing");
    EXPECT_EQ(Voices("landing"), 1u);
}

TEST_F(AudioAssistantTest, ShotsStillPlayAfterTheAssistantWasSwitchedOffAndOn) {
    StartEngine();
    MakeAssistant();
    AudioAssistant::Shot("pop");
    // Switching the object off silences its voices, so the count below starts again from zero.
    audio->gameObject().SetActive(false);
    Frames(10);
    audio->gameObject().SetActive(true);
    AudioAssistant::Shot("pop");
    EXPECT_EQ(Voices("pop"), 1u) << "the source was silenced while off; the new shot plays";
    Frames(3);
    AudioAssistant::Shot("pop");
    EXPECT_EQ(Voices("pop"), 2u);
}

TEST_F(AudioAssistantTest, ShotsFindSoundsByFullNameAndPickOneOfTheirClips) {
    StartEngine();
    MakeAssistant([&](AudioAssistant& a) {
        // Without a library file the assistant has only the two sounds added here.
        a.libraryFile.clear();
        a.sounds.push_back({"Burst", "Chips", "", {mixer().Clip("pop"), mixer().Clip("pop_high")}, 1});
        a.sounds.push_back({"Empty", "", "", {}, 2});
    });
    ASSERT_NE(audio->GetSoundByName("Chips/Burst"), nullptr);
    EXPECT_EQ(audio->GetSoundByName("Burst"), nullptr) << "a sound with a path is asked for by path/name";

    LogCapture log;
    // Three silent failures: a name without its path, a sound with no clips, and a name that does
    // not exist. None of them may log anything.
    AudioAssistant::Shot("Burst");
    AudioAssistant::Shot("Empty");
    AudioAssistant::Shot("Nothing at all");
    EXPECT_EQ(mixer().VoiceCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());

    // Over many windows both clips come up (a fixed seed makes this repeatable).
    int pops = 0, highs = 0;
    for (int i = 0; i < 40; ++i) {
        AudioAssistant::Shot("Chips/Burst");
        for (const auto& p : mixer().Playing())
            (p.clip == "pop" ? pops : highs) += p.time == 0 ? 1 : 0;
        // Three frames are 0.05 s, which outlasts the window, so each of the forty shots is
        // played.
        Frames(3);
    }
    EXPECT_GT(pops, 5);
    EXPECT_GT(highs, 5);
}

TEST_F(AudioAssistantTest, ShotWithoutAnAssistantIsSilent) {
    StartEngine();
    AudioAssistant::Shot("pop");
    EXPECT_EQ(mixer().VoiceCount(), 0u);
}

TEST_F(AudioAssistantTest, VolumesStartAtTheirDefaultsWriteTheirKeysAndPersist) {
    {
        // This block is the first run of the program. It ends by flushing the stores and dropping
        // the engine, so the second run can only learn the volumes from disk.
        StartEngine();
        auto stores = engine::OpenPrefStores(root / "data");
        // The stores must be in place before the assistant is made, because it reads its volumes
        // when it starts.
        engine->SetStores(std::move(stores.plain), std::move(stores.secure));
        engine::PrefStore& prefs = engine->prefs();
        engine->world().CreateObject("Project").AddComponent<Project>();
        MakeAssistant();
        EXPECT_FLOAT_EQ(audio->musicVolume(), 0.5f);
        EXPECT_FLOAT_EQ(audio->sfxVolume(), 1.0f);
        // The defaults are written out at the start, before anyone changes a volume.
        EXPECT_TRUE(prefs.HasKey("Music Volume"));
        EXPECT_TRUE(prefs.HasKey("SFX Volume"));
        EXPECT_FLOAT_EQ(audio->sfx->volume(), 1.0f);
        // The music source gets the player's volume times the project's ceiling: 0.5 * 0.4 = 0.2.
        EXPECT_FLOAT_EQ(MusicVolume(), 0.5f * 0.4f);

        audio->ChangeMusicVolume(0.75f);
        audio->ChangeSFXVolume(0.25f);
        EXPECT_FLOAT_EQ(MusicVolume(), 0.75f * 0.4f);
        EXPECT_FLOAT_EQ(audio->sfx->volume(), 0.25f);
        // Must come before the reset, so that the changed volumes are on disk when the second
        // engine opens the same folder.
        engine->FlushStores();
        engine.reset();
    }
    StartEngine();
    auto stores = engine::OpenPrefStores(root / "data");
    engine->SetStores(std::move(stores.plain), std::move(stores.secure));
    MakeAssistant();
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.75f);
    EXPECT_FLOAT_EQ(audio->sfxVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->sfx->volume(), 0.25f);
    // Without a project in the scene the music ceiling is the project's default.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.75f * 0.4f);
}

TEST_F(AudioAssistantTest, VolumesOutsideTheRangeAreTakenAtTheNearestEnd) {
    StartEngine();
    // NaN compares false with everything, so an ordinary range check can let it through; it has to
    // come out as 0. The 7 comes down to 1.
    engine->prefs().SetFloat("SFX Volume", std::numeric_limits<float>::quiet_NaN());
    engine->prefs().SetFloat("Music Volume", 7.0f);
    MakeAssistant();
    EXPECT_FLOAT_EQ(audio->sfxVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
    audio->ChangeSFXVolume(-3.0f);
    // The corrected value is what gets stored. The fallback of 1 would show up if the key were
    // missing.
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat("SFX Volume", 1.0f), 0.0f);
}

TEST_F(AudioAssistantTest, CrossFadeRunsInUnscaledTimeWhileTheGameIsPaused) {
    StartEngine();
    MakeAssistant();
    // Scaled time stands still from here on, so a fade can only advance on unscaled time.
    engine->time().timeScale = 0;
    const float target = 0.5f * 0.4f;

    // Nothing is playing yet, so there is no fade-out and the new clip is set at once.
    audio->PlayMusic("music_level");
    EXPECT_EQ(audio->currentTrack, "music_level");
    EXPECT_EQ(MusicClip(), "music_level");
    EXPECT_TRUE(audio->music->isPlaying());
    Frames(9); // 0.15 s into the 0.3 s fade-in
    EXPECT_NEAR(MusicVolume(), target * 0.5f, target * 0.1f);
    // 19 frames make about 0.32 s, past the end of the fade-in, so the volume must be exactly the
    // target.
    Frames(10);
    EXPECT_FLOAT_EQ(MusicVolume(), target);

    audio->PlayMusic("music_calm");
    EXPECT_EQ(audio->currentTrack, "music_calm");
    // 0.05 s of the 0.1 s fade-out.
    Frames(3); // half-way through the 0.1 s fade-out, still the old track
    EXPECT_EQ(MusicClip(), "music_level");
    EXPECT_NEAR(MusicVolume(), target * 0.5f, target * 0.2f);
    // Seven frames are about 0.117 s: the old track is gone and the new one is barely into its
    // fade-in, hence the low volume.
    Frames(4);
    EXPECT_EQ(MusicClip(), "music_calm");
    EXPECT_TRUE(mixer().IsPlaying("music_calm"));
    EXPECT_FALSE(mixer().IsPlaying("music_level"));
    EXPECT_LT(MusicVolume(), target * 0.2f);
    // 26 frames in all, about 0.43 s, cover both fades, which take 0.4 s together.
    Frames(19);
    EXPECT_FLOAT_EQ(MusicVolume(), target);
}

TEST_F(AudioAssistantTest, PlayMusicOfTheCurrentTrackChangesNothing) {
    StartEngine();
    MakeAssistant();
    audio->PlayMusic("music_level");
    Frames(30);
    const double playedFor = audio->music->time();
    // Sets the value it already has, so a different volume below could only come from a fade.
    audio->ChangeMusicVolume(0.5f);
    audio->PlayMusic("music_level");
    Frames(1);
    // No fade: the volume holds and the track goes on where it was.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f * 0.4f);
    EXPECT_GT(audio->music->time(), playedFor);
}

TEST_F(AudioAssistantTest, PlayMusicOfAnUnknownNameFadesOutAndStops) {
    StartEngine();
    MakeAssistant();
    audio->PlayMusic("music_level");
    Frames(30);
    audio->PlayMusic("No Such Track");
    EXPECT_EQ(audio->currentTrack, "No Such Track");
    // 0.05 s is still inside the fade-out. The five frames after the next check take it to about
    // 0.13 s, when the source has stopped and let go of its clip.
    Frames(3);
    EXPECT_TRUE(audio->music->isPlaying()) << "it fades out first";
    Frames(5);
    EXPECT_FALSE(audio->music->isPlaying());
    EXPECT_FALSE(audio->music->clip());
    EXPECT_EQ(mixer().VoiceCount(), 0u);
}

TEST_F(AudioAssistantTest, ANewRequestTakesOverARunningFade) {
    StartEngine();
    MakeAssistant();
    audio->PlayMusic("music_level");
    // Two frames leave the first fade-in unfinished, so the next request arrives in the middle of
    // it.
    Frames(2);
    audio->PlayMusic("music_bright");
    Frames(40);
    EXPECT_EQ(MusicClip(), "music_bright");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.5f * 0.4f);
    // A single voice shows that the interrupted track was stopped and not left playing underneath.
    EXPECT_EQ(mixer().VoiceCount(), 1u);
}

TEST_F(AudioAssistantTest, TheLastTrackOfARepeatedNameWins) {
    StartEngine();
    MakeAssistant([&](AudioAssistant& a) {
        a.libraryFile.clear();
        a.tracks.push_back({"Theme", "Music", "", mixer().Clip("music_calm"), 1});
        a.tracks.push_back({"Theme", "Music", "", mixer().Clip("music_bright"), 2});
    });
    // Both tracks have the full name "Music/Theme"; the one added later is found.
    audio->PlayMusic("Music/Theme");
    EXPECT_EQ(MusicClip(), "music_bright");
}

TEST_F(AudioAssistantTest, MuteStopsTheMusicIsStoredAndUnmuteBringsTheTrackBack) {
    StartEngine();
    MakeAssistant();
    audio->PlayMusic("music_level");
    Frames(30);
    audio->MuteButton();
    EXPECT_TRUE(audio->mute);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check. The unmute check below does the same with 1.
    EXPECT_EQ(engine->prefs().GetInt("Mute", 0), 1);
    Frames(8);
    EXPECT_FALSE(audio->music->isPlaying());
    // The track name is kept while muted, which is what lets unmuting start it again.
    EXPECT_EQ(audio->currentTrack, "music_level");

    // Music asked for while muted stays silent.
    audio->PlayMusic("music_calm");
    Frames(30);
    EXPECT_FALSE(audio->music->isPlaying());

    audio->MuteButton();
    EXPECT_EQ(engine->prefs().GetInt("Mute", 1), 0);
    Frames(30);
    EXPECT_TRUE(audio->music->isPlaying());
    // The request made while muted was remembered, so unmuting plays that track and not the one
    // that was cut off.
    EXPECT_EQ(MusicClip(), "music_calm");
}

TEST_F(AudioAssistantTest, AStoredMuteKeepsTheMusicOffFromTheStart) {
    StartEngine();
    // Stored before the assistant exists, so it is read at the start.
    engine->prefs().SetInt("Mute", 1);
    MakeAssistant();
    EXPECT_TRUE(audio->mute);
    audio->PlayMusic("music_level");
    Frames(30);
    EXPECT_FALSE(audio->music->isPlaying());
}

TEST_F(AudioAssistantTest, ABrokenLibraryIsLoggedAndAddsNothing) {
    StartEngine();
    // The file is cleared so both lists are empty before the loads below.
    MakeAssistant([](AudioAssistant& a) { a.libraryFile.clear(); });
    struct Case {
        const char* xml;
        const char* logged;
    };
    // Cut-off XML, a wrong root element, and a track without a name. In the last one a named sound
    // comes before the faulty track and must not be kept either: a library is added whole or not
    // at all.
    for (const Case c : {Case{"<AudioLibrary><Sound name=\"a\"><Clip name=\"pop\"/></Sound", "audio: test"},
                         Case{"<Sounds/>", "not <AudioLibrary>"},
                         Case{"<AudioLibrary><Sound name=\"a\"/><Track clip=\"music_calm\"/></AudioLibrary>",
                              "named <Track>"}}) {
        LogCapture log;
        audio->LoadLibrary(c.xml, "test");
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.xml;
        EXPECT_TRUE(audio->sounds.empty()) << c.xml;
        EXPECT_TRUE(audio->tracks.empty()) << c.xml;
    }
}

class ContentSoundTest : public AudioAssistantTest {
protected:
    ContentSound* sound = nullptr;
    void SetUp() override {
        AudioAssistantTest::SetUp();
        StartEngine();
        MakeAssistant();
        sound = &engine->world().CreateObject("Chip").AddComponent<ContentSound>();
        // Each pair maps the content's own name to a sound of the assistant. The last one points
        // to a sound the library does not have.
        sound->clips = {{"Landing", "landing"}, {"Destroying", "pop"}, {"Typo", "no_such_sound"}};
    }
};

TEST_F(ContentSoundTest, NamesItDoesNotHaveAndSoundsTheAssistantLacksAreSilent) {
    LogCapture log;
    // The first two are not in the clip list; "Typo" is, but its sound is unknown to the
    // assistant.
    for (const char* name : {"Press", "", "Typo"})
        sound->Play(name);
    EXPECT_EQ(mixer().VoiceCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
    sound->Play("Landing");
    EXPECT_EQ(Voices("landing"), 1u);
    // Names are listed in their order of entry, including the one whose sound is missing.
    EXPECT_EQ(sound->GetClipNames(), (std::vector<std::string>{"Landing", "Destroying", "Typo"}));
}

TEST_F(ContentSoundTest, OnlyDuringSessionSoundsWhileALevelIsInPlay) {
    sound->onlyDuringSession = true;
    sound->Play("Destroying");
    EXPECT_EQ(Voices("pop"), 0u) << "no session";
    // A new session does not play by itself, so its mere existence is not enough to let the sound
    // through.
    SessionInfo::current = std::make_shared<SessionInfo>();
    sound->Play("Destroying");
    EXPECT_EQ(Voices("pop"), 0u) << "a session that does not play";
    SessionInfo::current->isPlaying = true;
    sound->Play("Destroying");
    EXPECT_EQ(Voices("pop"), 1u);
}

TEST_F(ContentSoundTest, PrototypeSoundElementBuildsThePlayer) {
    engine::GameObject& made = Build(R"(<Prototypes>
      <Prototype name="Flash" kind="AnimationEffect">
        <Visuals>
          <Sound onlyDuringSession="true">
            <Clip name="OnAwake" clip="pop"/>
            <Vibro name="OnAwake" duration="40"/>
          </Sound>
        </Visuals>
      </Prototype></Prototypes>)");
    auto* built = made.GetComponent<ContentSound>();
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->onlyDuringSession);
    ASSERT_EQ(built->vibration.size(), 1u);
    EXPECT_EQ(built->vibration[0].duration, 40);
    // The element restricts its sounds to a session, so one must be in play before Play can give a
    // voice.
    SessionInfo::current = std::make_shared<SessionInfo>();
    SessionInfo::current->isPlaying = true;
    built->Play("OnAwake");
    EXPECT_EQ(Voices("pop"), 1u);
}

TEST_F(ContentSoundTest, ShippedContentsNameOnlySoundsOfTheLibrary) {
    const int clips =
        ForEachShippedClip("Sound", [&](const PrototypeData& prototype, const PrototypeNode& clip) {
            const AudioAssistant::Sound* found = audio->GetSoundByName(clip.String("clip"));
            EXPECT_TRUE(found && !found->clips.empty())
                << prototype.name << " sounds \"" << clip.String("clip") << "\" as " << clip.String("name");
        });
    // Guards against an empty pass: if no clip were visited, the check inside the callback would
    // never run.
    EXPECT_GT(clips, 0) << "the shipped contents make sounds";
}

} // namespace
} // namespace presentation_test
