#include "PrefTestSupport.h"
#include "support/LogCapture.h"

#include <chrono>
#include <csignal>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace prefs_test;

constexpr int kKeys = 100;
constexpr int kRounds = 300;

// Long names spread the rows over a dozen database pages, so a save writes many pages and a kill
// can fall between two of those writes.
std::string KeyName(int i) {
    return fmt::format("gen{:03}_{}", i, std::string(400, 'k'));
}

// The child: every save writes the next generation number under all keys, then reports the save
// on the pipe. It runs until killed (the bound only guards against a parent that never kills).
[[noreturn]] void WriteGenerationsUntilKilled(StoreKind kind, const fs::path& dir, int reportFd) {
    auto store = OpenStore(kind, dir);
    int64_t generation = store->GetLong(KeyName(0));
    for (int i = 0; i < 1'000'000; ++i) {
        ++generation;
        for (int k = 0; k < kKeys; ++k)
            store->SetLong(KeyName(k), generation);
        if (!store->Save()) ::_exit(3);
        const char tick = 1;
        if (::write(reportFd, &tick, 1) != 1) ::_exit(4);
    }
    ::_exit(0);
}

class PrefCrashTest : public testing::TestWithParam<StoreKind> {
protected:
    TempDir dir_;
};

// Killed at any moment, even inside a commit, a store holds one whole save: all keys show the same
// generation, never a mix of two saves, and never less than the saves that had returned.
TEST_P(PrefCrashTest, KilledWriterLeavesOneWholeSave) {
    std::mt19937 rng(20240611u + static_cast<unsigned>(GetParam()));
    int64_t acknowledged = 0;
    int killedInsideLoop = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteGenerationsUntilKilled(GetParam(), dir_.Path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let a few saves complete (or none), then kill at a random point of the next ones.
        const int savesToWait = static_cast<int>(rng() % 3);
        int seen = 0;
        char tick = 0;
        while (seen < savesToWait && ::read(pipeFds[0], &tick, 1) == 1)
            ++seen;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Saves reported after the waited ones were durable too.
        while (::read(pipeFds[0], &tick, 1) == 1)
            ++seen;
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);
        acknowledged += seen;
        killedInsideLoop += seen > 0;

        testing_support::LogCapture log;
        auto store = OpenStore(GetParam(), dir_.Path());
        ASSERT_TRUE(store->IsOpen());
        for (const auto& line : log.Lines())
            ASSERT_LT(line.level, engine::LogLevel::Warning) << "round " << round << ": " << line.text;
        const int64_t generation = store->GetLong(KeyName(0));
        ASSERT_GE(generation, acknowledged) << "round " << round << " lost a save that had returned";
        if (generation == 0) {
            ASSERT_TRUE(store->Keys().empty()) << "round " << round;
            continue;
        }
        ASSERT_EQ(store->Keys().size(), static_cast<size_t>(kKeys)) << "round " << round;
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(store->GetLong(KeyName(k)), generation) << "round " << round << " key " << k;
        acknowledged = generation;
    }
    // Guard against a test that never got the writer past its first save.
    EXPECT_GT(killedInsideLoop, kRounds / 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefCrashTest, testing::Values(StoreKind::Plain, StoreKind::Secure),
                         [](const auto& info) { return KindName(info.param); });

} // namespace
