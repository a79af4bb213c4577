#pragma once

#include "GameAppTestKit.h"

#include "app/GameApp.h"
#include "cashout/RdmHelper.h"
#include "engine/render/Graphics.h"
#include "meta/RatingHelper.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace game_app_testing {

// The whole game with the bot playing whole levels, drawing only the frames shot for review.
class AutoplayGame : public ::testing::Test {
protected:
    explicit AutoplayGame(const char* folder) : data(folder) {}

    void StartBot(int seed, std::optional<int> level = std::nullopt) {
        Quorvin::CommandLine line = HeadlessLine(data.Path(), seed);
        line.autoplay = true;
        if (level) line.level = *level;
        line.noDraw = true;
        app = std::make_unique<Quorvin::GameApp>(line);
    }
    void TearDown() override {
        app.reset();
        Quorvin::RdmHelper::isRdmEnabled = false;
        Quorvin::RatingHelper::dayOfMonth = nullptr;
    }
    engine::Engine& Engine() { return app->engine(); }
    // Steps until `done`, at most `cap` frames.
    bool StepUntil(const std::function<bool()>& done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            Engine().StepFixed();
        }
        return done();
    }
    // One frame drawn and saved as build/screenshots/<file>.
    engine::Image Shot(const std::string& file) {
        auto& graphics = Engine().Service<engine::Graphics>();
        graphics.drawEveryFrame = true;
        Engine().StepFixed();
        engine::Image image = ReviewShot(Engine(), file);
        graphics.drawEveryFrame = false;
        return image;
    }

    testing_support::TempDir data;
    std::unique_ptr<Quorvin::GameApp> app;
};

} // namespace game_app_testing
