// A run asked for pictures fails when one of them is not written, so that a script or a test that
// relies on the picture hears of it; a picture written is a whole PNG.
#include "GameAppTestKit.h"
#include "support/ParamName.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using game_app_testing::HeadlessGameArgs;
using game_app_testing::NoDevices;

struct PictureCase {
    const char* name;
    std::string (*file)(const fs::path& dir); // where the picture is asked for
    const char* atFrame;
    int exitCode;
    const char* says; // a part of the log
};

const PictureCase kPictures[] = {
    {"Written", [](const fs::path& d) { return (d / "shots" / "game.png").string(); }, "20", 0,
     "render: screenshot"},
    {"FullDisk", [](const fs::path&) { return std::string("/dev/full"); }, "20", 1,
     "cannot write /dev/full: No space left on device"},
    {"AFolderInTheWay", [](const fs::path& d) { return d.string(); }, "20", 1, "cannot write"},
    {"NoSuchPlace", [](const fs::path&) { return std::string("/proc/no-such-place/game.png"); }, "20", 1,
     "cannot write /proc/no-such-place/game.png"},
    {"AFramePastTheEnd", [](const fs::path& d) { return (d / "late.png").string(); }, "500", 1,
     "was not taken"},
};

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, ThatIsNotWrittenFailsTheRun) {
    const PictureCase& c = GetParam();
    testing_support::TempDir dir{"picture-exit"};
    const std::string file = c.file(dir.Path());
    const auto run = testing_support::RunProgram(
        HeadlessGameArgs({"--frames", "60", "--data-dir", (dir.Path() / "data").string(), "--screenshot",
                          file, "--at-frame", c.atFrame}),
        NoDevices());
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    if (c.exitCode != 0) {
        EXPECT_NE(run.output.find("1 of the 1 screenshots asked for were not written"), std::string::npos)
            << run.output;
    } else {
        std::ifstream png(file, std::ios::binary);
        char signature[8] = {};
        png.read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        png.seekg(0, std::ios::end);
        EXPECT_GT(png.tellg(), 1000) << "a 540 x 960 frame of the game";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Picture, ::testing::ValuesIn(kPictures), testing_support::ByName{});

} // namespace
