/*
 * Checks the analytics sink that appends each event to a file as one JSON line. Every sink gets a
 * fixed clock through its settings, so whole lines can be compared as text. The tests write
 * through the sink and then read the files back from disk, covering line format, appending across
 * runs, rotation by size, and a sink that cannot open its file and drops what it is given.
 */
#include "platform/AnalyticsService.h"
#include "support/FileMode.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testing_support::ReadJsonLines;
namespace fs = std::filesystem;

// 2026-12-30 23:08:02.045 UTC
constexpr std::chrono::milliseconds kFixedTime{1798672082045};

// The default limit is 1 MiB, far more than these tests write, so rotation happens only where a
// test passes a small limit.
AnalyticsFileSettings fixedClock(fs::path file, uintmax_t maxBytes = 1u << 20) {
    AnalyticsFileSettings settings{std::move(file), maxBytes};
    settings.now = [] { return std::chrono::system_clock::time_point(kFixedTime); };
    return settings;
}

TEST(AnalyticsFile, EventIsOneLineWithNameParametersInOrderAndTime) {
    testing_support::TempDir dir{"analytics"};
    const fs::path file = dir.Path() / "analytics.jsonl";
    JsonLinesAnalytics sink(fixedClock(file));
    // The quotes and the line break in the last value must be escaped, or the event would spill
    // over into a second line and the count of three would fail.
    const std::vector<AnalyticsParameter> params{
        {"service", "SimpleSDK"}, {"format", "Rewarded"}, {"a", "\"q\"\n"}};
    sink.LogEvent("show_ad", params);
    sink.LogEvent("bare", {});
    sink.SetUserProperty("user_country", "NL");

    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(),
              R"({"name":"show_ad","params":{"service":"SimpleSDK","format":"Rewarded","a":"\"q\"\n"},)"
              R"("time":"2026-12-30T23:08:02.045Z"})");
    EXPECT_EQ(lines[1].dump(), R"({"name":"bare","params":{},"time":"2026-12-30T23:08:02.045Z"})");
    EXPECT_EQ(lines[2].dump(),
              R"({"user_property":"user_country","value":"NL","time":"2026-12-30T23:08:02.045Z"})");
}

TEST(AnalyticsFile, AppendsToTheLogOfAnEarlierRun) {
    testing_support::TempDir dir{"analytics"};
    const fs::path file = dir.Path() / "analytics.jsonl";
    // Each sink is a temporary that is destroyed at the end of its statement, so the second one
    // opens a file that the first has already let go.
    JsonLinesAnalytics(fixedClock(file)).LogEvent("first", {});
    JsonLinesAnalytics(fixedClock(file)).LogEvent("second", {});
    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
}

TEST(AnalyticsFile, FullLogMovesAsideAndKeepsOnlyTheLatestOldOne) {
    testing_support::TempDir dir{"analytics"};
    const fs::path file = dir.Path() / "analytics.jsonl";
    const fs::path rotated = JsonLinesAnalytics::RotatedPath(file);
    EXPECT_EQ(rotated.filename(), "analytics.1.jsonl");
    // One line is 62 bytes: two fit under 130, a third moves them aside.
    JsonLinesAnalytics sink(fixedClock(file, 130));
    // e3 does not fit and moves e1 and e2 aside. e5 then moves e3 and e4 to the same name, which
    // replaces the first pair, so only one old log exists at a time.
    for (const char* name : {"e1", "e2", "e3", "e4", "e5"})
        sink.LogEvent(name, {});

    const auto current = ReadJsonLines(file);
    const auto old = ReadJsonLines(rotated);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0]["name"], "e5");
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0]["name"], "e3");
    EXPECT_EQ(old[1]["name"], "e4");
    EXPECT_LE(fs::file_size(file), 130u);
    EXPECT_LE(fs::file_size(rotated), 130u);
}

TEST(AnalyticsFile, IsOwnerOnlyWhateverTheUmaskAndNeverWrittenThroughALink) {
    testing_support::TempDir dir{"analytics"};
    const fs::path file = dir.Path() / "analytics.jsonl";
    // With the umask cleared nothing is masked off, so the 0600 seen below has to come from the
    // sink itself. The umask belongs to the whole process and is put back right after the write.
    const mode_t previous = ::umask(0);
    JsonLinesAnalytics(fixedClock(file)).LogEvent("private", {});
    ::umask(previous);
    EXPECT_EQ(testing_support::ModeOf(file), 0600u);

    // A link planted at the name is refused, and what it points at stays untouched.
    const fs::path target = dir.Path() / "elsewhere";
    { std::ofstream(target) << "keep\n"; }
    const fs::path linked = dir.Path() / "linked.jsonl";
    fs::create_symlink(target, linked);
    JsonLinesAnalytics sink(fixedClock(linked));
    EXPECT_FALSE(sink.Ready());
    sink.LogEvent("dropped", {});
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep\n");
}

TEST(AnalyticsFile, UnwritableFolderIsNotReadyAndDropsEvents) {
    testing_support::TempDir dir{"analytics"};
    testing_support::GiveToTestUser(dir.Path());
    // Reading and entering stay allowed but writing does not, so a new file cannot be created in
    // the folder.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path file = dir.Path() / "analytics.jsonl";
    {
        // Permission bits do not stop root, so the sink is tried with lowered rights. The scope
        // ends before the checks and the chmod below.
        testing_support::Unprivileged nobody;
        JsonLinesAnalytics sink(fixedClock(file));
        EXPECT_FALSE(sink.Ready());
        sink.LogEvent("dropped", {});
    }
    EXPECT_FALSE(fs::exists(file));
    fs::permissions(dir.Path(), fs::perms::owner_all);
}

} // namespace
