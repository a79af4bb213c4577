// The game as a player runs it, against a real time server: chrony on loopback. Each run is a process
// of the game binary with its own data folder.
#include "GameAppTestKit.h"
#include "engine/DateTime.h"
#include "engine/prefs/PrefStores.h"
#include "support/ChronyServer.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <regex>

namespace {

using namespace std::chrono_literals;
using engine::DateTime;

using game_app_testing::kGameBinary;

// libfaketime from Debian, which moves the clocks a program reads.
std::string FakeTimeLibrary() {
    for (const char* dir :
         {"/usr/lib/x86_64-linux-gnu/faketime", "/usr/lib/aarch64-linux-gnu/faketime", "/usr/lib/faketime"}) {
        const std::filesystem::path lib = std::filesystem::path(dir) / "libfaketime.so.1";
        if (std::filesystem::exists(lib)) return lib.string();
    }
    return {};
}

class TrustedClockGame : public ::testing::Test {
protected:
    testing_support::TempDir data{"clock-game"};
    testing_support::ChronyServer chrony;

    void SetUp() override {
        if (!chrony.running()) GTEST_SKIP() << chrony.problem();
    }

    // A stored profile short of lives whose next life fell due `overdue` ago by the machine's clock.
    void StoreProfile(int lives, engine::TimeSpan overdue) {
        game_app_testing::StoreProfileShortOfLives(data.Path(), lives, DateTime::UtcNow() - overdue);
    }

    testing_support::ChildResult Play(std::vector<std::string> extra, std::vector<std::string> env = {}) {
        std::vector<std::string> args{kGameBinary,  "--headless",         "--no-draw",   "--frames", "120",
                                      "--data-dir", data.Path().string(), "--log-level", "info"};
        args.insert(args.end(), extra.begin(), extra.end());
        env.push_back("SDL_VIDEODRIVER=dummy");
        env.push_back("SDL_AUDIODRIVER=dummy");
        return testing_support::RunProgram(args, {env}, std::chrono::seconds(120));
    }

    // The lives count and the next life's time in the stored profile, as --dump-prefs shows them.
    struct StoredLives {
        int lives = -1;
        std::optional<DateTime> next;
        std::optional<DateTime> reminder; // when the first come-back reminder is due
    };
    StoredLives Dump() {
        const auto dump =
            testing_support::RunProgram({kGameBinary, "--dump-prefs", "--data-dir", data.Path().string()});
        EXPECT_EQ(dump.exitCode, 0) << dump.output;
        StoredLives out;
        std::smatch m;
        if (std::regex_search(dump.output, m, std::regex(R"(item=\\"1\\" count=\\"(\d+)\\")")))
            out.lives = std::stoi(m[1]);
        if (std::regex_search(dump.output, m, std::regex(R"(<life time=\\"(\d+)\\")")))
            out.next = DateTime::FromTicks(std::stoll(m[1]));
        if (std::regex_search(dump.output, m, std::regex(R"(name=\\"IMissYou1\\" time=\\"(\d+)\\")")))
            out.reminder = DateTime::FromTicks(std::stoll(m[1]));
        return out;
    }
};

TEST_F(TrustedClockGame, LearnsTheTimeAtOnceAndRefillsLivesOnIt) {
    StoreProfile(2, 3min); // one and a half lives of two minutes
    const auto run = Play({"--ntp", chrony.address(), "--refill-minutes", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(run.output, m, std::regex(R"(trusted clock: the time is .* UTC \(frame (\d+),)")))
        << run.output;
    EXPECT_LE(std::stoi(m[1]), 60) << "known within the first second of frames";
    const StoredLives stored = Dump();
    EXPECT_EQ(stored.lives, 4);
    ASSERT_TRUE(stored.next);
    EXPECT_LT(std::chrono::abs(*stored.next - (DateTime::UtcNow() + 1min)), 30s);
}

// The player sets the device two days ahead; the server keeps the true time, and so do the lives.
TEST_F(TrustedClockGame, ADeviceClockSetTwoDaysAheadRefillsNothingEarly) {
    const std::string faketime = FakeTimeLibrary();
    ASSERT_FALSE(faketime.empty()) << "libfaketime is missing (scripts/deps.sh installs it)";
    StoreProfile(1, 45min);
    const auto run = Play({"--ntp", chrony.address()}, {"LD_PRELOAD=" + faketime, "FAKETIME=+2d",
                                                        "ASAN_OPTIONS=verify_asan_link_order=0"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const StoredLives stored = Dump();
    // The fake clock was in force: the first reminder, three days on by the device's clock, is five
    // days from now.
    ASSERT_TRUE(stored.reminder);
    EXPECT_LT(std::chrono::abs(*stored.reminder - (DateTime::UtcNow() + 24h * 5)), 1h);
    EXPECT_EQ(stored.lives, 3)
        << "two lives of 30 minutes fell due in 45 minutes; two days would fill all five";
    ASSERT_TRUE(stored.next);
    EXPECT_LT(std::chrono::abs(*stored.next - (DateTime::UtcNow() + 15min)), 30s);
}

TEST_F(TrustedClockGame, WithTheClockOffTheLivesWaitAndTheGamePlaysOn) {
    StoreProfile(1, 24h);
    const auto run = Play({"--ntp", "off", "--autoplay", "--frames", "900"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the time stays unknown"), std::string::npos) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(autoplay: moves [1-9])"))) << run.output;
    EXPECT_EQ(Dump().lives, 1);
}

} // namespace
