// The data folder as the game binary leaves it. Two copies of the game on one folder: the second is
// turned away with a line saying what to do, and --temp-profile plays beside the first on a folder
// of its own that is gone afterwards. Whatever the umask, the folder and every file in it are the
// player's alone.
#include "GameAppTestKit.h"
#include "support/FileMode.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using game_app_testing::HeadlessGameArgs;
using game_app_testing::NoDevices;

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

TEST(DataFolderGame, ASecondCopyIsRefusedAndATemporaryProfileRunsBesideTheFirst) {
    testing_support::TempDir data{"lock-game"};
    testing_support::TempDir temp{"lock-game-tmp"};
    // The first copy plays for far longer than the test takes; it is stopped at the end.
    auto first = testing_support::StartProgram(
        HeadlessGameArgs({"--frames", "100000000", "--data-dir", data.Path().string()}), NoDevices());
    // The stores are opened after the lock is taken, so a store file means the folder is held.
    ASSERT_TRUE(AppearsWithin(data.Path() / "prefs.db", 60s)) << first->Stop().output;

    const auto second = testing_support::RunProgram(
        HeadlessGameArgs({"--frames", "30", "--data-dir", data.Path().string()}), NoDevices());
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("lotusgem: the data folder " + data.Path().string() +
                                 " is in use by another copy of the game. Close that copy, or start this "
                                 "one with --temp-profile"),
              std::string::npos)
        << second.output;

    const auto inTemp = NoDevices({"TMPDIR=" + temp.Path().string()});
    const auto beside =
        testing_support::RunProgram(HeadlessGameArgs({"--frames", "400", "--temp-profile"}), inTemp);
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
TEST(DataFolderGame, ATemporaryProfileStoppedFromOutsideIsRemovedToo) {
    testing_support::TempDir temp{"lock-game-tmp"};
    const auto inTemp = NoDevices({"TMPDIR=" + temp.Path().string()});
    auto game =
        testing_support::StartProgram(HeadlessGameArgs({"--frames", "100000000", "--temp-profile"}), inTemp);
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

// A player with umask 000 (or 002 on a shared machine) would otherwise leave the stores, the key
// and the device id readable by every user of the machine.
TEST(DataFolderGame, TheFolderAndEveryFileInItAreOwnerOnlyWhateverTheUmask) {
    testing_support::TempDir root{"modes-game"};
    const fs::path data = root.Path() / "share" / "lotusgem";
    const mode_t previous = ::umask(0);
    const auto run = testing_support::RunProgram(
        HeadlessGameArgs({"--frames", "600", "--data-dir", data.string()}), NoDevices());
    ::umask(previous);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testing_support::ModeOf(data), 0700u);
    EXPECT_EQ(testing_support::ModeOf(data.parent_path()), 0700u) << "a missing parent is made too";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const mode_t expected = entry.is_directory() ? 0700u : 0600u;
        EXPECT_EQ(testing_support::ModeOf(entry.path()), expected) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 4u) << "the stores, the key, the lock and the device id at least";
}

} // namespace
