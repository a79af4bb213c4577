#pragma once

#include "GameAppTestKit.h"

#include "app/GameApp.h"
#include "app/level/LevelScreenFrame.h"
#include "engine/World.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game_app_testing {

// The game, headless on a fresh data folder, past its loading screen with level 1 waiting for the
// first move.
class RunningGame : public ::testing::Test {
protected:
    testing_support::TempDir data{"running-game"};
    std::unique_ptr<Quorvin::GameApp> app;
    engine::HeadlessBackend* headless = nullptr;

    // The command line the game starts with; a fixture may change it.
    virtual Quorvin::CommandLine Line() { return HeadlessLine(data.Path(), 5); }

    void SetUp() override {
        app = std::make_unique<Quorvin::GameApp>(Line());
        headless = dynamic_cast<engine::HeadlessBackend*>(app->backend());
        ASSERT_NE(headless, nullptr);
        Frames(420);
        ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    }
    void TearDown() override { app.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->engine().StepFixed();
    }
    void TapOn(engine::GameObject& root, std::string_view name) {
        TapNamed(app->engine(), *headless, root, name);
    }
    Quorvin::LevelScreenFrame* Frame() {
        auto frames = app->engine().world().FindObjectsOfType<Quorvin::LevelScreenFrame>();
        return frames.empty() ? nullptr : frames[0];
    }
    std::string CounterText() {
        Quorvin::LevelScreenFrame* frame = Frame();
        return frame ? TextOf(frame->gameObject(), "TextCoins") : "(no frame)";
    }
};

} // namespace game_app_testing
