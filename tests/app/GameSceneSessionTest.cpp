// The game scene plays the stored level: the catalogue reads the level files, the session assistant
// starts the level, the rule builds its field and its loop comes to wait for the player.
#include "app/GameScenes.h"
#include "app/SceneHelper.h"
#include "core/base/KitState.h"
#include "core/base/Project.h"
#include "core/content/ContentKinds.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/level/LevelAssistant.h"
#include "core/level/LevelDesign.h"
#include "core/presentation/AudioAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"
#include "core/ui/UIAssistant.h"
#include "engine/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Tessal::GameCore;

// Stands in for the swap rule under its name: every board has a move, none a ready match, and the
// player never moves.
class WaitingRule : public LevelRule {
public:
    bool IsThereAnyMoves() override { return true; }
    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>&,
                                                          const std::map<Side, ItemColor>&,
                                                          GenerationType) override {
        return std::nullopt;
    }
};

// Gives each test its own resource folder and engine. The folder mixes copies of shipped files,
// links to shipped folders and one rule file written here, so the real levels run under
// WaitingRule.
class GameSceneSession : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        // The kind registered here is the one Rule.xml names below, so it has to be known before a
        // scene makes the rule.
        ContentKinds::Register<WaitingRule>("GameSceneWaitingRule");
        std::string pattern = (std::filesystem::temp_directory_path() / "tessal-game-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so root is taken from pattern only
        // after the call has succeeded.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        const std::filesystem::path shipped = TESSAL_RESOURCE_DIR;
        std::filesystem::create_directories(root / "Content");
        std::filesystem::create_directories(root / "Levels");
        for (const char* document : {"Field.xml", "Chips.xml", "Effects.xml"})
            std::filesystem::copy_file(shipped / "Content" / document, root / "Content" / document);
        // The prototype keeps the name MatchThreeSwapRule and changes only the kind behind it. The
        // stream is a temporary that closes at the end of this statement, so the file is complete
        // before the engine is created.
        std::ofstream(root / "Content" / "Rule.xml")
            << R"(<Prototypes><Prototype name="MatchThreeSwapRule" kind="GameSceneWaitingRule">)"
            << R"(<Values slotRenderer="Board" soundTrack="music_calm"/></Prototype></Prototypes>)";
        for (const char* level : {"Level01.xml", "Level02.xml", "Level03.xml"})
            std::filesystem::copy_file(shipped / "Levels" / level, root / "Levels" / level);
        for (const char* folder : {"Art", "Animations", "Audio", "UI"})
            if (std::filesystem::exists(shipped / folder))
                std::filesystem::create_directory_symlink(shipped / folder, root / folder);
        std::filesystem::create_symlink(shipped / "AudioLibrary.xml", root / "AudioLibrary.xml");
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{7, root, {}});
        Quorvin::RegisterGameScenes(*engine);
    }
    void TearDown() override {
        // The engine goes first, while its resource folder still exists. The kit's static state,
        // such as SessionInfo::current and Slot::all, outlives the engine object and is reset
        // next, so that the following test does not inherit it. Removing the folder deletes the
        // links in it, not the shipped files they point to.
        engine.reset();
        ResetKitState(KitReset::SceneLoad);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Looks before it steps, so a session that already waits returns true without a step. A
    // missing session or rule just means stepping on, and after cap steps the answer is false.
    bool StepUntilWaiting(int cap) {
        for (int i = 0; i < cap; ++i) {
            const SessionInfo* s = SessionInfo::current.get();
            if (s && s->rule && s->rule->GetMode() == PlayingMode::Wait) return true;
            engine->StepFixed();
        }
        return false;
    }
};

} // namespace

TEST_F(GameSceneSession, StartsTheStoredLevelAndWaitsForTheFirstMove) {
    // Set before the scene is loaded, as the level is chosen from this pref when the game scene
    // starts.
    engine->prefs().SetInt("TestLevel", 2);
    ASSERT_TRUE(engine->scenes().LoadScene(Quorvin::SceneHelper::SN_GAME));
    ASSERT_TRUE(StepUntilWaiting(600));

    ASSERT_TRUE(LevelAssistant::main());
    EXPECT_EQ(LevelAssistant::main()->loadState(), LevelAssistant::LoadState::Ready);
    const SessionInfo& session = *SessionInfo::current;
    EXPECT_EQ(session.level(), 2);
    EXPECT_TRUE(session.isPlaying);
    EXPECT_EQ(Slot::all.size(), session.design->slots.size());
    // No slot may be left bare: each must hold a chip or a block once the rule waits for the
    // player.
    for (const auto& [position, slot] : Slot::all)
        EXPECT_TRUE(slot->chip() || slot->block) << position.ToString();
}

TEST_F(GameSceneSession, ReloadingTheSceneStartsTheLevelAgainOnAFreshField) {
    ASSERT_TRUE(engine->scenes().LoadScene(Quorvin::SceneHelper::SN_GAME));
    ASSERT_TRUE(StepUntilWaiting(600));
    const engine::Ref<LevelRule> first = SessionInfo::current->rule;

    ASSERT_TRUE(engine->scenes().LoadScene(Quorvin::SceneHelper::SN_GAME));
    // This step lets the reload take effect. StepUntilWaiting checks before stepping, so if the
    // old session were still current and waiting, it would return true for the wrong level.
    engine->StepFixed();
    // first is const and is not reassigned, so it turns false only because the rule it refers to
    // is gone.
    EXPECT_FALSE(first);
    ASSERT_TRUE(StepUntilWaiting(600));
    EXPECT_EQ(SessionInfo::current->level(), 1);
    EXPECT_EQ(Slot::all.size(), SessionInfo::current->design->slots.size());
}

// Nothing of the last scene's level is left for the next one: here a listener it left on a hook.
TEST_F(GameSceneSession, AReloadedSceneStartsFromAnEmptyKit) {
    ASSERT_TRUE(engine->scenes().LoadScene(Quorvin::SceneHelper::SN_GAME));
    ASSERT_TRUE(StepUntilWaiting(600));
    int heard = 0;
    // Added after the first level has started, so only the second start could raise heard. The
    // lambda refers to a local variable, another reason it must not outlive this test.
    Project::onLevelStart.AddListener([&] { ++heard; });

    ASSERT_TRUE(engine->scenes().LoadScene(Quorvin::SceneHelper::SN_GAME));
    engine->StepFixed();
    ASSERT_TRUE(StepUntilWaiting(600));
    EXPECT_EQ(heard, 0);
}

TEST_F(GameSceneSession, AStartedLevelShowsItsPageAndPlaysItsRulesTrack) {
    ASSERT_TRUE(engine->scenes().LoadScene(Quorvin::SceneHelper::SN_GAME));
    ASSERT_TRUE(StepUntilWaiting(600));
    ASSERT_TRUE(UIAssistant::main());
    EXPECT_EQ(UIAssistant::main()->history, std::deque<std::string>{"Field"});
    AudioAssistant* audio = AudioAssistant::main();
    ASSERT_TRUE(audio);
    // The name comes from soundTrack in the Rule.xml that SetUp writes. It is expected at once,
    // while the clip itself is checked only after 30 more steps.
    EXPECT_EQ(audio->currentTrack, "music_calm");
    for (int i = 0; i < 30; ++i)
        engine->StepFixed();
    ASSERT_TRUE(audio->music->clip());
    EXPECT_EQ(audio->music->clip()->name(), "music_calm");
    EXPECT_TRUE(audio->music->isPlaying());
}
