// A resource document the game is made of that is missing is named, with its path, in the log at
// start: otherwise it shows only as a blank page switch or a level without chips.
#include "GameAppTestKit.h"
#include "app/GameApp.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace Quorvin;

struct MissingCase {
    const char* name;
    const char* document; // relative to the resource folder
};

class MissingResource : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingResource, IsNamedInTheLog) {
    testing_support::TempDir root{"missing-resource"};
    const fs::path resources = root.Path() / "resources";
    fs::copy(TESSAL_RESOURCE_DIR, resources, fs::copy_options::recursive);
    fs::remove(resources / GetParam().document);
    CommandLine line = game_app_testing::HeadlessLine(root.Path() / "data", 5, engine::LogLevel::Error);
    line.resourceDir = resources.string();
    line.noDraw = true;
    testing_support::LogCapture log;
    {
        GameApp app(line);
        for (int i = 0; i < 420; ++i)
            app.engine().StepFixed();
    }
    const std::string path = (resources / GetParam().document).string();
    EXPECT_TRUE(log.Contains(path + " is missing", engine::LogLevel::Error)) << path;
}

INSTANTIATE_TEST_SUITE_P(Documents, MissingResource,
                         ::testing::Values(MissingCase{"PageList", "UI/Pages.xml"},
                                           MissingCase{"Chips", "Content/Chips.xml"},
                                           MissingCase{"Rules", "Content/Rules.xml"}),
                         testing_support::ByName{});

} // namespace
