#pragma once

#include "app/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/prefs/PrefStores.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/Process.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace game_app_testing {

// The command line of a headless game on the shipped resources, keeping its data in `dataDir`.
inline Quorvin::CommandLine HeadlessLine(const std::filesystem::path& dataDir, uint32_t seed,
                                         engine::LogLevel log = engine::LogLevel::Warning) {
    Quorvin::CommandLine line;
    line.headless = true;
    line.seed = seed;
    line.dataDir = dataDir.string();
    line.resourceDir = TESSAL_RESOURCE_DIR;
    line.logLevel = log;
    return line;
}

// Stores in `dataDir` a profile holding `lives` of five lives whose next life is due at `nextLife`.
inline void StoreProfileShortOfLives(const std::filesystem::path& dataDir, int lives,
                                     engine::DateTime nextLife) {
    auto stores = engine::OpenPrefStores(dataDir);
    stores.plain->SetString(
        "currentUser", fmt::format("<user id=\"\" device=\"test\" name=\"\"><life time=\"{}\"/><dailyspin/>"
                                   "<rewardedspin/><inventory><item item=\"1\" count=\"{}\"/>"
                                   "<item item=\"2\" count=\"5\"/></inventory><sessions/></user>",
                                   nextLife.Ticks(), lives));
    ASSERT_TRUE(stores.plain->Save());
}

// The text of the element named `name` under `root`, or "(missing)".
inline std::string TextOf(engine::GameObject& root, std::string_view name) {
    std::vector<engine::ui::Text*> texts;
    root.GetComponentsInChildren(texts);
    for (engine::ui::Text* t : texts)
        if (t->name() == name) return t->text();
    return "(missing)";
}

// A finger's tap on the middle of the element named `name` under `root`, through the back end:
// pressed for one frame, released for one.
inline void TapNamed(engine::Engine& engine, engine::HeadlessBackend& headless, engine::GameObject& root,
                     std::string_view name) {
    engine::Transform* found = nullptr;
    std::vector<engine::Transform*> open{&root.transform()};
    while (!open.empty() && !found) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject().name() == name) found = t;
        for (engine::Transform* child : t->children())
            open.push_back(child);
    }
    ASSERT_NE(found, nullptr) << name;
    const engine::Vec2 ui = engine::ui::RectTransformOf(found->gameObject()).UiBounds().center();
    headless.PressAt(engine::ui::UiSystem::UiToDesign(ui));
    engine.StepFixed();
    headless.Release();
    engine.StepFixed();
}

// The last frame drawn, also saved for review as build/screenshots/<file>.
inline engine::Image ReviewShot(engine::Engine& engine, const std::filesystem::path& file) {
    engine::Graphics& graphics = engine.Service<engine::Graphics>();
    auto image = graphics.Capture();
    EXPECT_TRUE(image.has_value());
    const auto path = std::filesystem::path(TESSAL_BINARY_DIR) / "screenshots" / file;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(graphics.SaveScreenshot(path)) << path;
    return image ? *image : engine::Image{};
}

// The game binary, for the tests that run it as a player does.
inline const std::string kGameBinary = std::string(TESSAL_BINARY_DIR) + "/src/app/lotusgem";

// Its command line for a headless run that draws nothing and logs from info up, then `extra`.
inline std::vector<std::string> HeadlessGameArgs(const std::vector<std::string>& extra) {
    std::vector<std::string> args{kGameBinary, "--headless", "--no-draw", "--log-level", "info"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// A run of the binary with no display and no sound card, and `environment` besides.
inline testing_support::ProgramOptions NoDevices(std::vector<std::string> environment = {}) {
    environment.push_back("SDL_VIDEODRIVER=dummy");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    return {environment};
}

// Runs the game with `extra`, which names a point to kill it at (--dev-kill-at). True when the run
// was killed there; otherwise the test has failed, with the run's output.
inline bool RunUntilKilled(const std::vector<std::string>& extra,
                           std::chrono::seconds deadline = std::chrono::seconds(60)) {
    const testing_support::ChildResult killed =
        testing_support::RunProgram(HeadlessGameArgs(extra), NoDevices(), deadline);
    EXPECT_FALSE(killed.timedOut);
    EXPECT_FALSE(killed.exited) << "the run was to be killed\n" << killed.output;
    return !killed.timedOut && !killed.exited;
}

// Starts the game twice more on `dir`, playing nothing for `frames` frames, and calls `check` with
// each run that ended well: the first start repairs what a kill left, the second finds nothing to do.
template <class Check>
void StartAgainTwice(const std::string& dir, int frames, Check check,
                     std::chrono::seconds deadline = std::chrono::seconds(60)) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const testing_support::ChildResult again = testing_support::RunProgram(
            HeadlessGameArgs({"--frames", std::to_string(frames), "--data-dir", dir}), NoDevices(), deadline);
        ASSERT_TRUE(again.exited) << again.output;
        ASSERT_EQ(again.exitCode, 0) << again.output;
        check(again);
    }
}

} // namespace game_app_testing
