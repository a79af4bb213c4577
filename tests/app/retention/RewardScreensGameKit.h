#pragma once

#include "../RunningGame.h"

#include "app/popups/CanvasGlobal.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace reward_screens {

// The game past its loading screen with level 1 waiting, drawing only the frames it shoots, with no
// reward server and, unless `ntpServers` names one, no trusted clock.
class RewardScreensGame : public game_app_testing::RunningGame {
protected:
    std::vector<std::string> ntpServers;

    Quorvin::CommandLine Line() override {
        Quorvin::CommandLine line = RunningGame::Line();
        line.noDraw = true;
        line.rewardServer = Quorvin::RewardServerChoice::Off;
        line.ntpServers = ntpServers;
        return line;
    }
    engine::Engine& Engine() { return app->engine(); }
    // A run that draws nothing lays the screen out only when asked.
    void TapOn(engine::GameObject& root, std::string_view name) {
        Engine().Service<engine::ui::UiSystem>().Layout();
        RunningGame::TapOn(root, name);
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
