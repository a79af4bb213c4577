#pragma once

#include "core/base/KitState.h"
#include "core/content/ILiveContent.h"
#include "core/kit/Kit.h"

#include "engine/Engine.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

// A test of the kit over a temporary resource folder with a Content/ folder for the documents it
// writes. The kit is assembled and holds nothing of another level when the test starts, and when it
// ends its level state and live contents go before its engine. A test makes the engine itself, on
// the folders it wants.
class KitFixture : public ::testing::Test {
protected:
    explicit KitFixture(const std::string& folderPrefix) : folder_(folderPrefix), root(folder_.Path()) {}

    void SetUp() override {
        Tessal::GameCore::AssembleKit();
        Tessal::GameCore::ResetKitState(Tessal::GameCore::KitReset::SceneLoad);
        std::filesystem::create_directories(root / "Content");
    }
    void TearDown() override {
        Tessal::GameCore::ResetKitState(Tessal::GameCore::KitReset::SceneLoad);
        Tessal::GameCore::ILiveContent::KillEverything();
        engine.reset();
    }

private:
    TempDir folder_;

protected:
    const std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace testing_support
