// The shipped tap and path levels in the running game, played by the bot until the god is
// complete and the next level offered. Review pictures in build/screenshots/rules/: a tap level as
// its group gathers into the tapped cell, a path level while its path is being drawn.
#include "../AutoplayGameFixture.h"

#include "app/GameApp.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupGoNextLevel.h"
#include "cashout/RdmHelper.h"
#include "core/content/ISlotContent.h"
#include "core/presentation/SpriteHelper.h"
#include "core/rules/ChainLine.h"
#include "core/rules/MatchChainRule.h"
#include "core/rules/MatchClickRule.h"
#include "core/session/SessionInfo.h"
#include "engine/GameObject.h"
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

class RuleLevels : public game_app_testing::AutoplayGame {
protected:
    RuleLevels() : AutoplayGame("rule-levels") {}
    void Start(int level) { StartBot(5, level); }
    template <class Rule> Rule* Current() {
        const auto& session = GameCore::SessionInfo::current;
        return session ? dynamic_cast<Rule*>(session->rule.get()) : nullptr;
    }
    template <class Rule> Rule* Playing() {
        const auto& session = GameCore::SessionInfo::current;
        return session && session->isPlaying ? Current<Rule>() : nullptr;
    }
    bool NextLevelOffered() {
        CanvasGlobal* global = CanvasGlobal::instance();
        return global && global->isAlreadyShown<PopupGoNextLevel>();
    }
    engine::Image Shot(const char* file) { return AutoplayGame::Shot(std::string("rules/") + file); }
};

TEST_F(RuleLevels, TheBotTapsALevelThroughToTheNextOne) {
    Start(5);
    ASSERT_TRUE(StepUntil([&] { return Playing<GameCore::MatchClickRule>(); }, 900))
        << "level 5 plays by tapping";
    // While the bot chooses, the chips of the groups that would leave a special chip say which.
    const auto helperShown = [] {
        for (const auto& c : GameCore::ILiveContent::GetAll<GameCore::ISlotContent>())
            if (auto* helper = c->gameObject().GetComponent<GameCore::SpriteHelper>();
                helper && !helper->picture().empty())
                return true;
        return false;
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            auto* rule = Playing<GameCore::MatchClickRule>();
            return rule && rule->GetMode() == GameCore::PlayingMode::Wait && helperShown();
        },
        6000));
    Shot("tap-helpers.png");
    // A tap of five or more, its chips on their way into the tapped cell.
    ASSERT_TRUE(StepUntil(
        [&] {
            auto* rule = Playing<GameCore::MatchClickRule>();
            return rule && rule->matching &&
                   GameCore::ILiveContent::Count<GameCore::ISlotContent>(
                       [](GameCore::ISlotContent& c) { return c.destroying(); }) >= 5;
        },
        6000));
    for (int i = 0; i < 3; ++i)
        Engine().StepFixed();
    Shot("tap-mid-tap.png");
    ASSERT_TRUE(StepUntil([&] { return NextLevelOffered(); }, 15000)) << "the god of level 5 is complete";
    auto* rule = Current<GameCore::MatchClickRule>();
    ASSERT_TRUE(rule);
    EXPECT_GT(rule->totals.moves, 10);
    EXPECT_GT(rule->totals.specialChips, 0);
}

TEST_F(RuleLevels, TheBotDrawsPathsThroughALevelToTheNextOne) {
    Start(10);
    ASSERT_TRUE(StepUntil([&] { return Playing<GameCore::MatchChainRule>(); }, 900))
        << "level 10 plays by paths";
    // A path three cells long or more, still drawn when the picture is taken.
    bool drawn = false;
    for (int attempt = 0; attempt < 20 && !drawn; ++attempt) {
        ASSERT_TRUE(StepUntil(
            [&] {
                auto* rule = Playing<GameCore::MatchChainRule>();
                return rule && rule->IsFillingStack() && rule->slot_stack.size() >= 3;
            },
            3000));
        Shot("path-mid-drag.png");
        auto* rule = Playing<GameCore::MatchChainRule>();
        drawn = rule && rule->IsFillingStack() && rule->line && rule->line->points().size() >= 3;
    }
    EXPECT_TRUE(drawn) << "no picture caught a path being drawn";
    ASSERT_TRUE(StepUntil([&] { return NextLevelOffered(); }, 15000)) << "the god of level 10 is complete";
    auto* rule = Current<GameCore::MatchChainRule>();
    ASSERT_TRUE(rule);
    EXPECT_GT(rule->totals.moves, 10);
}

} // namespace
