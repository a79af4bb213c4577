// The sound manager on the engine's real mixer: effects spread over its sources, the music and its
// fades, the ceiling, the pause while an advert shows, and the objects that follow the effect volume.

#include "app/sound/SoundManager.h"
#include "app/GameSetting.h"
#include "app/sound/SoundVolumeDispatcher.h"
#include "core/events/GameEvents.h"
#include "engine/audio/AudioMixer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

namespace {

// Creates a SoundManager in a test engine and checks it from both sides: the manager's own
// sources, indexes and volumes, and what the mixer reports as playing. Time moves only when a test
// runs the engine, so delays and fades are checked by stopping just before and just after the
// moment they should end. Settings reach the sound through GameSetting, through the manager's
// setters or through events, and the tests cover all three ways.
class Sounds : public testing_support::EngineTest {
protected:
    SoundManager& sound = SoundManager::Create(engine.world());
    engine::AudioMixer& mixer = engine.Service<engine::AudioMixer>();

    // The volumes are stored settings, so they go back to full for whatever runs next. The engine
    // belongs to the base class and is still alive in this destructor.
    ~Sounds() override {
        GameSetting::setSoundFxVolume(engine.prefs(), 1);
        GameSetting::setMusicVolume(engine.prefs(), 1);
    }
    // Tells which clip a source was last given, whether or not it is still playing.
    std::string ClipOn(size_t source) const {
        const auto& clip = sound.soundSources[source]->clip();
        return clip ? clip->name() : "(none)";
    }
};

TEST_F(Sounds, TheShippedClipsAreNamedAndEveryOneLoads) {
    // The burst test below counts on eight sources for its wrap.
    ASSERT_EQ(sound.soundSources.size(), 8u);
    for (const SoundManager::Clip* clip :
         {&sound.bgm, &sound.buttonClick, &sound.resourceCollect, &sound.coinFlyOut, &sound.coinFlyIn,
          &sound.coinExplode, &sound.shardCollect, &sound.projectileFly, &sound.coinRaiseUpCoint,
          &sound.piggyBankBreak, &sound.objectPreExplode, &sound.cheer1, &sound.cheer2, &sound.levelUp,
          &sound.itemChosen, &sound.bigWinEnd, &sound.coinCollectShort, &sound.puzzleReveal})
        EXPECT_TRUE(*clip);
}

TEST_F(Sounds, EffectsInABurstTakeTheSourcesInTurnAndWrapAfterTheLast) {
    // Set before the burst, so the volume check further down shows that an effect takes the
    // setting when it is played.
    GameSetting::setSoundFxVolume(engine.prefs(), 0.5f);
    // Ten different clips, so the name found on a source tells which turn put it there.
    const SoundManager::Clip burst[] = {
        sound.cheer1,    sound.cheer2,      sound.levelUp,      sound.itemChosen,   sound.bigWinEnd,
        sound.coinFlyIn, sound.coinExplode, sound.shardCollect, sound.puzzleReveal, sound.buttonClick};
    for (const auto& clip : burst)
        sound.playClip(clip);
    // Ten effects on eight sources: the ninth and tenth went to the first two again.
    EXPECT_EQ(ClipOn(0), "puzzle_reveal");
    EXPECT_EQ(ClipOn(1), "click");
    // Sources 2 to 7 were used once and keep their clips: the third of the burst is on source 2,
    // the eighth on source 7.
    EXPECT_EQ(ClipOn(2), "level_up");
    EXPECT_EQ(ClipOn(7), "shard_collect");
    // The index names the source for the next effect: ten turns over eight sources leave 2.
    EXPECT_EQ(sound.soundSourceIndex, 2);
    for (size_t i = 2; i < 8; ++i)
        EXPECT_TRUE(sound.soundSources[i]->isPlaying()) << "earlier effects are not cut off: " << i;
    EXPECT_FLOAT_EQ(sound.soundSources[0]->volume(), 0.5f);
    sound.playClip(nullptr);
    EXPECT_EQ(sound.soundSourceIndex, 2) << "an absent clip plays nothing and takes no turn";
}

TEST_F(Sounds, TheStoppableSourceAndADelayedClip) {
    // The caller gets the source itself, so it can stop the sound early. It is null for an absent
    // clip, so it has to be checked before use.
    engine::AudioSource* stoppable = sound.playClipStoppable(sound.coinRaiseUpCoint);
    ASSERT_EQ(stoppable, sound.stoppableSoundSource.get());
    EXPECT_TRUE(mixer.IsPlaying("coin_count"));
    stoppable->Stop();
    EXPECT_FALSE(mixer.IsPlaying("coin_count"));
    EXPECT_EQ(sound.playClipStoppable(nullptr), nullptr);

    sound.playClipDelayed(sound.piggyBankBreak, 0.5f);
    // The two runs stop at 0.4 and 0.6 s, on either side of the 0.5 s delay.
    engine.RunFor(0.4);
    EXPECT_FALSE(mixer.IsPlaying("piggy_break"));
    engine.RunFor(0.2);
    EXPECT_TRUE(mixer.IsPlaying("piggy_break"));
}

TEST_F(Sounds, MusicStartsAfterThreeSecondsAndFadesInAndOut) {
    // The wait counts from the manager's creation in the fixture; the checks fall at 2.9 and 3.1
    // s.
    engine.RunFor(2.9);
    EXPECT_FALSE(sound.musicSource->isPlaying());
    engine.RunFor(0.2);
    EXPECT_TRUE(mixer.IsPlaying("music_level"));

    sound.fadeInMusic(1.0f);
    EXPECT_EQ(sound.musicSource->volume(), 0);
    engine.RunFor(0.5);
    // Halfway through, the volume depends on where the frames fall, hence the tolerance. At 1.1 s
    // the fade is over and the value must be exact.
    EXPECT_NEAR(sound.musicSource->volume(), 0.5f, 0.05f);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(sound.musicSource->volume(), 1.0f);

    bool faded = false;
    sound.fadeOutMusic(0.5f, [&] { faded = true; });
    engine.RunFor(0.6);
    EXPECT_TRUE(faded);
    EXPECT_EQ(sound.musicSource->volume(), 0);
    // The fade is checked for its silent volume and its callback; the track itself is ended by
    // this separate call.
    sound.stopMusic();
    EXPECT_FALSE(mixer.IsPlaying("music_level"));
}

TEST_F(Sounds, TheMusicCeilingIsClampedAndFadedToAndTheVolumesFollowTheSettings) {
    sound.playMusic(sound.bgm, true);
    GameSetting::setMusicVolume(engine.prefs(), 1);
    sound.setMaxScaledMusicVolume(1.7f);
    // The ceiling changes at once, while the volume that is heard moves to it over time: still
    // above 0.4 after 0.25 s, and there by 0.55 s.
    EXPECT_EQ(sound.maxScaledMusicVolume, 1.0f);
    sound.setMaxScaledMusicVolume(0.4f);
    engine.RunFor(0.25);
    EXPECT_GT(sound.musicSource->volume(), 0.4f);
    engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(sound.musicSource->volume(), 0.4f);
    sound.setMusicVolume(0.5f);
    // The music's volume is the wanted volume times the ceiling: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(sound.musicSource->volume(), 0.2f);
    sound.playMusic(sound.bgm, true);
    // The setter above did not change the stored setting, which is still 1, so the new track
    // starts at 1 * 0.4 and not at the 0.2 of the old one.
    EXPECT_FLOAT_EQ(sound.musicSource->volume(), 0.4f) << "a new track keeps to the ceiling";
    sound.setMaxScaledMusicVolume(-1);
    EXPECT_EQ(sound.maxScaledMusicVolume, 0.0f);

    sound.setSoundVolume(0.25f);
    for (const auto& source : sound.soundSources)
        EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

TEST_F(Sounds, AnAdvertPausesEverythingAndMutesTheOutputUntilItIsHidden) {
    sound.playMusic(sound.bgm, true);
    sound.playClip(sound.cheer1);
    sound.playClipStoppable(sound.coinRaiseUpCoint);
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Show);
    // No frame runs between the event and these checks, so the manager has to act within the
    // trigger call itself.
    EXPECT_EQ(mixer.masterVolume(), 0);
    EXPECT_FALSE(sound.musicSource->isPlaying());
    EXPECT_FALSE(sound.soundSources[0]->isPlaying());
    EXPECT_FALSE(sound.stoppableSoundSource->isPlaying());
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Hide);
    EXPECT_EQ(mixer.masterVolume(), 1);
    EXPECT_TRUE(sound.musicSource->isPlaying());
    EXPECT_TRUE(sound.soundSources[0]->isPlaying());
    EXPECT_TRUE(sound.stoppableSoundSource->isPlaying());
}

TEST_F(Sounds, TwoShowsBeforeAHideStillLeaveTheMusicPlaying) {
    sound.playMusic(sound.bgm, true);
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Show);
    // At the second Show the music is already paused. Taking that as its state before the advert
    // would leave it silent after the Hide. One Hide ends both shows, so they are not counted.
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Show);
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Hide);
    EXPECT_TRUE(sound.musicSource->isPlaying());
    EXPECT_EQ(mixer.masterVolume(), 1);
}

TEST_F(Sounds, MusicThatWasNotPlayingStaysSilentAfterTheAdvert) {
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Show);
    engine.RunFor(3.5); // the delayed start falls inside the advert
    GameCore::AdActionEvent::trigger(GameCore::AdActionEvent::AdAction::Hide);
    // A start that falls due during an advert is dropped, not put off until the Hide.
    EXPECT_FALSE(sound.musicSource->isPlaying());
}

TEST_F(Sounds, ASecondManagerDestroysItselfAndTheFirstStays) {
    // A handle: the object itself is gone once it has destroyed itself.
    const engine::Ref<engine::GameObject> other = engine.world().CreateObject("Another").Self();
    other->AddComponent<SoundManager>();
    // The second manager gets a frame in which to go, object and all.
    Frames(1);
    EXPECT_FALSE(other.Alive());
    EXPECT_EQ(SoundManager::instance(), &sound);
}

TEST_F(Sounds, DispatchersFollowTheEffectVolumeAndBgmMetaFadesTheMusicIn) {
    engine::GameObject& object = engine.world().CreateObject("Jingle");
    auto& source = object.AddComponent<engine::AudioSource>();
    GameSetting::setSoundFxVolume(engine.prefs(), 0.3f);
    // The volume was stored before the component was added, so it takes the setting on its own,
    // without an event.
    object.AddComponent<SoundVolumeDispatcher>();
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    GameSetting::setSoundFxVolume(engine.prefs(), 0);
    // The event carries no volume. The dispatcher reads the setting when told, so the setting must
    // be stored first.
    GameCore::EventManager::TriggerEvent(GameCore::UpdateSoundFxVolumeEvent{});
    EXPECT_EQ(source.volume(), 0);

    engine.world().CreateObject("Level").AddComponent<BgmMeta>();
    Frames(1);
    // The level's music plays after one frame, without the three second wait of the manager's own
    // start.
    EXPECT_TRUE(mixer.IsPlaying("music_level"));
    EXPECT_TRUE(sound.musicSource->loop());
    engine.RunFor(0.5);
    EXPECT_NEAR(sound.musicSource->volume(), 0.5f, 0.06f);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(sound.musicSource->volume(), 1.0f);
}

} // namespace
