// The roofline behind the top of the board: placed from the board's scale and the slots' spacing
// at each level's start.
#include "app/level/BackgroundMeta.h"
#include "core/base/Project.h"
#include "core/events/GameEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {

using Quorvin::BackgroundMeta;
namespace GameCore = Tessal::GameCore;

// Checks the height of the top backdrop twice: first as a plain calculation from board scale and
// slot spacing, then as moved by the level-start event in a small world with its own Project. The
// second part also shows that only the height changes and that an inactive object ignores the
// event.
TEST(TopBackdrop, ABiggerBoardPutsItHigher) {
    // The expected values fit -1.2 + 3 * spacing * scale + 0.11: spacing 0.7 gives 1.01 at scale 1
    // and 0.80 at scale 0.9.
    EXPECT_NEAR(BackgroundMeta::topY(1.0f, 0.7f), 1.01f, 1e-5);
    EXPECT_NEAR(BackgroundMeta::topY(0.9f, 0.7f), 0.80f, 1e-5);
    EXPECT_GT(BackgroundMeta::topY(1.0f, 0.7f), BackgroundMeta::topY(0.9f, 0.7f));
    EXPECT_GT(BackgroundMeta::topY(1.0f, 0.9f), BackgroundMeta::topY(1.0f, 0.7f)) << "wider slots, too";
}

TEST(TopBackdrop, MovesAtEachLevelStartWithTheProjectsSlotSpacing) {
    engine::Engine engine{engine::EngineConfig{1, {}, {}}};
    engine::World& world = engine.world();
    world.CreateObject("Project").AddComponent<GameCore::Project>().slot_offset = 0.8f;
    auto& root = world.CreateObject("Game");
    BackgroundMeta& meta = BackgroundMeta::Create(world, root);
    engine.StepFixed();
    // Starts far from the computed height, so a move cannot be missed.
    meta.topBg->transform().SetPosition({0.5f, -4, 0});
    GameCore::EventManager::TriggerEvent(GameCore::LevelInitialedEvent{});
    // No board on this screen: the board's own scale, 1.
    EXPECT_NEAR(meta.topBg->transform().position().y, -1.2f + 2.4f + 0.11f, 1e-5);
    EXPECT_FLOAT_EQ(meta.topBg->transform().position().x, 0.5f) << "only its height follows the board";

    meta.gameObject().SetActive(false);
    meta.topBg->transform().SetPosition({0, -4, 0});
    GameCore::EventManager::TriggerEvent(GameCore::LevelInitialedEvent{});
    EXPECT_FLOAT_EQ(meta.topBg->transform().position().y, -4) << "disabled, it stays put";
}

} // namespace
