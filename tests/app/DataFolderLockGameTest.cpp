// Two copies of the game on one data folder, as processes of the game binary: the second is turned
// away with a line saying what to do, and --temp-profile plays beside the first on a folder of its
// own that is gone afterwards.
#include "support/Process.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kGame = std::string(TESSAL_BINARY_DIR) + "/src/app/lotusgem";

std::vector<std::string> HeadlessGame(std::vector<std::string> extra) {
    std::vector<std::string> args{kGame, "--headless", "--no-draw", "--log-level", "info"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

const testing_support::ProgramOptions kNoDevices{{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}};

// True once the file exists, false when the deadline passed first.
bool AppearsWithin(const fs::path& file, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

size_t EntriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

TEST(DataFolderLockGame, ASecondCopyIsRefusedAndATemporaryProfileRunsBesideTheFirst) {
    testing_support::TempDir data{"lock-game"};
    testing_support::TempDir temp{"lock-game-tmp"};
    // The first copy plays for far longer than the test takes; it is stopped at the end.
    auto first = testing_support::StartProgram(
        HeadlessGame({"--frames", "100000000", "--data-dir", data.Path().string()}), kNoDevices);
    // The stores are opened after the lock is taken, so a store file means the folder is held.
    ASSERT_TRUE(AppearsWithin(data.Path() / "prefs.db", 60s)) << first->Stop().output;

    const auto second = testing_support::RunProgram(
        HeadlessGame({"--frames", "30", "--data-dir", data.Path().string()}), kNoDevices);
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("lotusgem: the data folder " + data.Path().string() +
                                 " is in use by another copy of the game. Close that copy, or start this "
                                 "one with --temp-profile"),
              std::string::npos)
        << second.output;

    testing_support::ProgramOptions inTemp = kNoDevices;
    inTemp.environment.push_back("TMPDIR=" + temp.Path().string());
    const auto beside =
        testing_support::RunProgram(HeadlessGame({"--frames", "400", "--temp-profile"}), inTemp);
    EXPECT_EQ(beside.exitCode, 0) << beside.output;
    EXPECT_NE(beside.output.find("temporary profile in " + temp.Path().string() + "/lotusgem-profile-"),
              std::string::npos)
        << beside.output;
    EXPECT_EQ(EntriesIn(temp.Path()), 0u) << "the temporary profile is removed at the end";

    // Asked to stop (SIGTERM), the first copy quits as a player's quit does.
    const auto stopped = first->Stop();
    EXPECT_FALSE(stopped.timedOut);
    EXPECT_TRUE(stopped.exited);
    EXPECT_EQ(stopped.exitCode, 0) << stopped.output;
    EXPECT_EQ(stopped.output.find("in use by another copy"), std::string::npos) << stopped.output;
}

// A temporary profile stopped from outside (SIGTERM, Ctrl+C) is still removed.
TEST(DataFolderLockGame, ATemporaryProfileStoppedFromOutsideIsRemovedToo) {
    testing_support::TempDir temp{"lock-game-tmp"};
    testing_support::ProgramOptions inTemp = kNoDevices;
    inTemp.environment.push_back("TMPDIR=" + temp.Path().string());
    auto game =
        testing_support::StartProgram(HeadlessGame({"--frames", "100000000", "--temp-profile"}), inTemp);
    const auto end = std::chrono::steady_clock::now() + 60s;
    bool playing = false;
    while (!playing && std::chrono::steady_clock::now() < end) {
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            playing = playing || fs::exists(entry.path() / "prefs.db");
        std::this_thread::sleep_for(20ms);
    }
    const auto stopped = game->Stop();
    ASSERT_TRUE(playing) << stopped.output;
    EXPECT_TRUE(stopped.exited) << stopped.output;
    EXPECT_EQ(stopped.exitCode, 0) << stopped.output;
    EXPECT_EQ(EntriesIn(temp.Path()), 0u);
}

} // namespace
