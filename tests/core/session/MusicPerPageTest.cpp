// The level's music follows the pages: a page tagged for the soundtrack, shown while a level
// exists, cross-fades to the level rule's track.
#include "support/TestWorldTest.h"

#include "core/presentation/AudioAssistant.h"
#include "core/session/SessionAssistant.h"
#include "core/ui/UIAssistant.h"

#include "engine/GameObject.h"

#include <string>

using testing_support::TestWorld;
using namespace Tessal::GameCore;

namespace {

// Two tracks share the name Pond, so a lookup by name has to choose. The first test expects the
// later entry, music_bright. Code refers to a track by path and name together, as in "Music/Pond".
constexpr const char* kLibrary = R"(<AudioLibrary>
  <Track name="Pond" path="Music" clip="music_calm" id="1"/>
  <Track name="Pond" path="Music" clip="music_bright" id="2"/>
  <Track name="Level" path="Music" clip="music_level" id="3"/>
</AudioLibrary>)";

class MusicPerPage : public testing_support::TestWorldTest {
protected:
    AudioAssistant* audio = nullptr;
    UIAssistant* ui = nullptr;

    // Each of the audio and UI objects stays inactive while its component is added and filled, so
    // the component first becomes active with its library or pages in place.
    void Start(const std::string& soundTrack) {
        TestWorld& w = Make({"RGB", "GBR"});
        engine::World& scene = w.engine().world();
        engine::GameObject& audioObject = scene.CreateObject("Audio");
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<AudioAssistant>();
        audio->LoadLibrary(kLibrary, "test library");
        audioObject.SetActive(true);
        scene.CreateObject("Session").AddComponent<SessionAssistant>();
        engine::GameObject& uiObject = scene.CreateObject("UI");
        uiObject.SetActive(false);
        ui = &uiObject.AddComponent<UIAssistant>();
        ui->pages = ReadPages(R"(<Pages><Page name="Field" tags="SOUNDTRACK"/><Page name="Menu"/></Pages>)",
                              "test pages");
        uiObject.SetActive(true);
        // The track name is read when a page is shown, so it is early enough to set it last,
        // before the tests call ShowPage.
        w.rule().soundTrack = soundTrack;
    }
    // Steps 30 frames before looking, to give the cross-fade time to bring in the new clip.
    // Calling this therefore moves the world on.
    std::string Clip() {
        world->Frames(30);
        return audio->music->clip() ? audio->music->clip()->name() : "(none)";
    }
};

TEST_F(MusicPerPage, ASoundtrackPageCrossFadesToTheLastTrackOfTheLevelsName) {
    Start("Music/Pond");
    ui->ShowPage("Field");
    // The track's name changes at once within ShowPage, before any frame has run. The clip is
    // checked after the fade.
    EXPECT_EQ(audio->currentTrack, "Music/Pond");
    EXPECT_EQ(Clip(), "music_bright");
    EXPECT_TRUE(audio->music->isPlaying());
}

TEST_F(MusicPerPage, OtherPagesLeaveTheLevelMusicAndTheSameTrackIsNotRestarted) {
    Start("Music/Level");
    ui->ShowPage("Menu");
    EXPECT_EQ(Clip(), "(none)") << "an untagged page plays no level music";
    ui->ShowPage("Field");
    EXPECT_EQ(Clip(), "music_level");
    const double playedFor = audio->music->time();
    ui->ShowPage("Menu");
    ui->ShowPage("Field");
    // A single frame keeps the comparison sharp: a restarted track would stand near 0, well below
    // the time gathered during the frames of Clip().
    world->Frames(1);
    EXPECT_GT(audio->music->time(), playedFor) << "the same track goes on where it was";
    EXPECT_EQ(audio->music->clip()->name(), "music_level");
}

TEST_F(MusicPerPage, ALevelTrackNoTrackHasSilencesTheMusic) {
    Start("None");
    // Music has to be playing first, or the silence checked below would prove nothing.
    audio->PlayMusic("Music/Level");
    world->Frames(30);
    ui->ShowPage("Field");
    // The unknown name is stored as it is, although no track belongs to it.
    EXPECT_EQ(audio->currentTrack, "None");
    EXPECT_EQ(Clip(), "(none)");
    EXPECT_FALSE(audio->music->isPlaying());
}

TEST_F(MusicPerPage, WithoutALevelASoundtrackPageChangesNothing) {
    Start("Music/Pond");
    // Start() leaves a current session whose rule names a track. Dropping it leaves the page tag
    // as the sole reason to play, which must not be enough.
    SessionInfo::current.reset();
    ui->ShowPage("Field");
    EXPECT_EQ(audio->currentTrack, "");
    EXPECT_EQ(Clip(), "(none)");
}

} // namespace
