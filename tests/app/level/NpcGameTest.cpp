// The companion on the running level screen: idle once the screen is up, cheering when told to,
// and standing clear of the boosters and the board. The picture goes to
// build/screenshots/level/npc-congratulation.png for review.
#include "../GameAppTestKit.h"

#include "app/GameApp.h"
#include "app/level/BoosterButtonMeta.h"
#include "app/level/BoosterPanelMeta.h"
#include "app/level/LevelScreenFrame.h"
#include "app/level/NpcMeta.h"
#include "core/events/GameEvents.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quorvin;

// Runs the whole app headless in a temporary folder and advances it by fixed steps. The test finds
// the companion and the screen's frame in the world by type, then measures their bounds as the
// animation moves them.
class CompanionOnScreen : public ::testing::Test {
protected:
    testing_support::TempDir dir{"npc-screen"};
    std::unique_ptr<GameApp> app;

    void SetUp() override {
        CommandLine line = game_app_testing::HeadlessLine(dir.Path(), 3);
        // Plain steps draw nothing; Shot turns drawing on for its single frame.
        line.noDraw = true;
        app = std::make_unique<GameApp>(line);
    }
    // Ends the app while its temporary folder still exists.
    void TearDown() override { app.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->engine().StepFixed();
    }
    NpcMeta* Npc() {
        auto found = app->engine().world().FindObjectsOfType<NpcMeta>();
        // Null when the world holds no companion, which the caller must check.
        return found.empty() ? nullptr : found.front();
    }
    // Draws one frame and keeps it for review.
    void Shot(const char* file) {
        auto& graphics = app->engine().Service<engine::Graphics>();
        // The switch has to be on before the step, so that the frame is drawn and there is a
        // picture to save. It goes off again at once to keep the remaining steps free of drawing.
        graphics.drawEveryFrame = true;
        app->engine().StepFixed();
        graphics.drawEveryFrame = false;
        const auto folder = std::filesystem::path(TESSAL_BINARY_DIR) / "screenshots" / "level";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(graphics.SaveScreenshot(folder / file));
    }
};

// Rectangles that only share an edge have an intersection of zero width or height and do not count
// as overlapping.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    const engine::ui::Rect both = engine::ui::Rect::Intersect(a, b);
    return both.width > 0 && both.height > 0;
}

// Every drawn part of the rig, as it stands now (turned arms and all).
std::vector<engine::ui::RectTransform*> Parts(engine::GameObject& root) {
    std::vector<engine::ui::RectTransform*> parts;
    // Walks depth first and leaves out the root itself. A child without a RectTransform is not
    // listed, but the parts below it still are.
    for (engine::Transform* child : root.transform().children()) {
        if (auto* rect = child->gameObject().GetComponent<engine::ui::RectTransform>()) parts.push_back(rect);
        for (engine::ui::RectTransform* below : Parts(child->gameObject()))
            parts.push_back(below);
    }
    return parts;
}

TEST_F(CompanionOnScreen, IdlesOnTheShelfAndCheersClearOfTheBoosters) {
    // Start-up needs these steps to reach the level; the check on the active scene stops the test
    // if it has not.
    Frames(420);
    ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    NpcMeta* npc = Npc();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->playing(), NpcMeta::ANIM_IDLE) << "the screen's start hook woke it";

    // The pointers are collected once, while the bounds are asked for again at every check, so the
    // moving parts are measured where they stand at that frame.
    const std::vector<engine::ui::RectTransform*> parts = Parts(npc->gameObject());
    ASSERT_GE(parts.size(), 5u) << "rig, body, two arms, head";
    auto frames = app->engine().world().FindObjectsOfType<LevelScreenFrame>();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_TRUE(frames.front()->boosterPanel);
    const engine::ui::Rect bar =
        frames.front()->bottomBar->GetComponent<engine::ui::RectTransform>()->UiBounds();
    // Inside the shelf, which the board is fitted above, and off every booster button; the first
    // part out of place is enough to say.
    auto clear = [&]() -> bool {
        for (engine::ui::RectTransform* part : parts) {
            const engine::ui::Rect drawn = part->UiBounds();
            const std::string name = part->gameObject().name() + " in " + npc->playing();
            if (drawn.min().x < bar.min().x || drawn.min().y < bar.min().y || drawn.max().y > bar.max().y) {
                ADD_FAILURE() << name << " leaves the shelf: " << drawn.min().x << "," << drawn.min().y
                              << " to " << drawn.max().x << "," << drawn.max().y;
                return false;
            }
            for (const auto& button : frames.front()->boosterPanel->buttons)
                if (Overlap(drawn, button->GetComponent<engine::ui::RectTransform>()->UiBounds())) {
                    ADD_FAILURE() << name << " over " << button->gameObject().name();
                    return false;
                }
        }
        return true;
    };

    // Each cheer, through its whole length.
    bool seen[2] = {false, false};
    // The cheer is picked at random, so the event is repeated until both have been seen. At even
    // odds, the eleven triggers after the first all repeat it about once in 2,048 runs.
    for (int cheer = 0; cheer < 12 && !(seen[0] && seen[1]); ++cheer) {
        Tessal::GameCore::NpcCongratEvent::trigger();
        const bool first = npc->playing() == NpcMeta::ANIM_CONGRAT1;
        ASSERT_TRUE(first || npc->playing() == NpcMeta::ANIM_CONGRAT2) << npc->playing();
        // A cheer already checked is skipped without stepping a frame; the next trigger simply
        // replaces it.
        if (seen[first ? 0 : 1]) continue;
        seen[first ? 0 : 1] = true;
        // Covers 100 frames in strides of four, with the layout checked after each stride.
        for (int frame = 0; frame < 100; frame += 4) {
            Frames(4);
            // The stride has already run here, so frame 16 means 20 frames into the cheer. Shot
            // adds one more.
            if (frame == 16 && first) Shot("npc-congratulation.png"); // arms up
            if (!clear()) return;
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    // With the 100 frames above this makes at least 130 since the last cheer began, enough for it
    // to end and the queued idle to take over.
    Frames(30);
    EXPECT_EQ(npc->playing(), NpcMeta::ANIM_IDLE);
}

} // namespace
