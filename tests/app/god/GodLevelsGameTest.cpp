// The god bar in the running game, played by the bot: the god fills piece by piece, the
// next-level popup leads to the next level with the next god, and a restart shows the first god
// again. Review pictures in build/screenshots/god/: the bar mid-level, a piece being revealed, the
// rating prompt and the next-level popup.
#include "../AutoplayGameFixture.h"

#include "app/GameApp.h"
#include "app/god/GizaProgressMeta.h"
#include "app/god/GodPieceDirector.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupGoNextLevel.h"
#include "app/popups/PopupRating.h"
#include "cashout/RdmHelper.h"
#include "core/level/LevelAssistant.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "meta/RatingHelper.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;

class GodLevels : public game_app_testing::AutoplayGame {
protected:
    GodLevels() : AutoplayGame("god-levels") {}
    void Start() { StartBot(3); }
    GizaProgressMeta* Meta() {
        auto found = Engine().world().FindObjectsOfType<GizaProgressMeta>();
        return found.empty() ? nullptr : found.front();
    }
    std::string GodShown() {
        GizaProgressMeta* meta = Meta();
        return meta && meta->godPieceDirector ? meta->godPieceDirector->gameObject().name() : "(none)";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine().StepFixed();
    }
    template <class T> bool PopupShown() {
        CanvasGlobal* global = CanvasGlobal::instance();
        return global && global->isAlreadyShown<T>();
    }
    void Shot(const char* file) { AutoplayGame::Shot(std::string("god/") + file); }
};

TEST_F(GodLevels, TheNextLevelShowsTheNextGodAndARestartTheFirstAgain) {
    Start();
    ASSERT_TRUE(StepUntil([&] { return Meta() && Meta()->godPieceDirector; }, 900));
    EXPECT_EQ(GodShown(), "God1");
    // Cash-out on, so that the rating prompt comes after the second piece.
    RdmHelper::isRdmEnabled = true;
    RatingHelper::dayOfMonth = [] { return 5; };

    // Chips in the air with their trails, on their way to the bar.
    ASSERT_TRUE(StepUntil(
        [&] { return Meta()->chipCollected >= 5 && Meta()->projectilePooler.flying() >= 2; }, 6000));
    Frames(8);
    Shot("god-bar.png");
    ASSERT_TRUE(StepUntil([&] { return Meta()->revealing(); }, 12000));
    Frames(68); // the reveal's flash is up
    Shot("god-reveal.png");
    EXPECT_EQ(Meta()->pieceCollected, 1);

    ASSERT_TRUE(StepUntil([&] { return PopupShown<PopupRating>(); }, 12000)) << "after the second piece";
    EXPECT_EQ(Meta()->pieceCollected, 2);
    Frames(40);
    Shot("rating.png");
    CanvasGlobal::instance()->GOCache["PopupRating"]->GetComponent<PopupRating>()->Close();

    ASSERT_TRUE(StepUntil([&] { return PopupShown<PopupGoNextLevel>(); }, 20000));
    EXPECT_EQ(GizaProgressMeta::godIndex, 1) << "moved on as the popup opened";
    Frames(40); // the bot looks at it a second before it taps
    Shot("next-level.png");
    EXPECT_EQ(Engine().prefs().GetInt(GameCore::LevelAssistant::kTestLevelKey), 0);

    // The bot's tap stores level 2 and the game scene starts again with it, and the second god.
    ASSERT_TRUE(StepUntil(
        [&] { return Engine().prefs().GetInt(GameCore::LevelAssistant::kTestLevelKey) == 2; }, 600));
    ASSERT_TRUE(StepUntil(
        [&] {
            auto* levels = GameCore::LevelAssistant::main();
            return levels && levels->currentLevel == 2 && Meta() && Meta()->godPieceDirector;
        },
        900));
    EXPECT_EQ(GodShown(), "God2");
    EXPECT_EQ(GizaProgressMeta::godIndex, 1) << "the confirm does not move it again";
    EXPECT_EQ(Meta()->pieceCollected, 0);

    // A restart keeps the level but starts from the first god.
    app.reset();
    Start();
    ASSERT_TRUE(StepUntil([&] { return Meta() && Meta()->godPieceDirector; }, 900));
    EXPECT_EQ(GameCore::LevelAssistant::main()->currentLevel, 2);
    EXPECT_EQ(GodShown(), "God1");
}

} // namespace
