#pragma once

#include "../GameAppTestKit.h"

#include "app/GameApp.h"
#include "app/popups/CanvasGlobal.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace reward_screens {

// The game past its loading screen with level 1 waiting, drawing only the frames it shoots.
class RewardScreensGame : public ::testing::Test {
protected:
    testing_support::TempDir data{"reward-screens"};
    std::unique_ptr<Quorvin::GameApp> app;
    engine::HeadlessBackend* headless = nullptr;
    std::vector<std::string> ntpServers; // none: the trusted clock stays unknown

    void SetUp() override {
        Quorvin::CommandLine line = game_app_testing::HeadlessLine(data.Path(), 5);
        line.noDraw = true;
        line.rewardServer = Quorvin::RewardServerChoice::Off;
        line.ntpServers = ntpServers;
        app = std::make_unique<Quorvin::GameApp>(line);
        headless = dynamic_cast<engine::HeadlessBackend*>(app->backend());
        ASSERT_NE(headless, nullptr);
        Frames(420);
        ASSERT_EQ(app->engine().scenes().activeScene(), "Game");
    }
    void TearDown() override { app.reset(); }
    engine::Engine& Engine() { return app->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine().StepFixed();
    }
    // A run that draws nothing lays the screen out only when asked.
    void TapOn(engine::GameObject& root, std::string_view name) {
        Engine().Service<engine::ui::UiSystem>().Layout();
        game_app_testing::TapNamed(Engine(), *headless, root, name);
    }
    engine::GameObject* Named(std::string_view name) { return Engine().world().Find(name); }
    static engine::GameObject* Under(engine::GameObject& root, std::string_view name) {
        if (root.name() == name) return &root;
        for (engine::Transform* child : root.transform().children())
            if (engine::GameObject* found = Under(child->gameObject(), name)) return found;
        return nullptr;
    }
    // Dim backgrounds on the popup canvas: one a popup that is open.
    int DimBackgrounds() {
        int n = 0;
        if (engine::Transform* canvas = Quorvin::CanvasGlobal::instanceTransform())
            for (engine::Transform* child : canvas->children())
                if (child->gameObject().name() == "PopupBackground" && child->gameObject().activeSelf()) ++n;
        return n;
    }
    void Shot(const std::string& file) {
        auto& graphics = Engine().Service<engine::Graphics>();
        graphics.drawEveryFrame = true;
        Engine().StepFixed();
        game_app_testing::ReviewShot(Engine(), std::filesystem::path("retention") / file);
        graphics.drawEveryFrame = false;
    }
};

} // namespace reward_screens
