/*
 * Checks what becomes of a line between the log call and the captured output: the level test, the
 * escaping of control characters and the folding of repeats. The Log tests go through the global
 * logger and read the result from a capture. The LogRepeatFilter tests call the filter directly
 * with a clock that they move by hand, so that quiet spells and window limits are reached without
 * waiting.
 */
#include "engine/LogRepeatFilter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, LinesBelowTheLevelAreDropped) {
    testing_support::LogCapture capture;
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::Info("quiet {}", 1);
    engine::Log::Error("loud {}", 2);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "loud 2");
}

TEST(Log, ParsesLevelNamesInAnyCase) {
    engine::LogLevel level = engine::LogLevel::Info;
    EXPECT_TRUE(engine::ParseLogLevel("DeBuG", level));
    EXPECT_EQ(level, engine::LogLevel::Debug);
    EXPECT_FALSE(engine::ParseLogLevel("loud", level));
}

// A name read from a store or a file must not forge a line of its own or drive the terminal.
TEST(Log, ControlCharactersInALineAreEscaped) {
    struct Case {
        const char* name;
        std::string text;
        std::string logged;
    };
    // A newline must come out as two characters, a backslash and an n, hence the doubled
    // backslashes in the expected texts. The C1 row is split into adjacent literals because a hex
    // escape takes in every hex digit after it: unsplit, the 31 would become part of the \x9b
    // escape.
    const Case cases[] = {
        {"newline", "prefs: key 'a\nERROR forged' is bad", "prefs: key 'a\\nERROR forged' is bad"},
        {"carriage return and tab", "x\ry\tz", "x\\ry\\tz"},
        {"escape and delete", "\x1b[2Jcleared\x7f", "\\x1b[2Jcleared\\x7f"},
        {"C1 control in UTF-8",
         "a\xc2\x9b"
         "31mred",
         "a\\u009b31mred"},
        {"plain UTF-8 kept", "Lotus \xc3\xa9 \xe2\x9c\x93", "Lotus \xc3\xa9 \xe2\x9c\x93"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps the count at one and makes index 0 this row's line.
        testing_support::LogCapture capture;
        engine::Log::Error("{}", c.text);
        ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
        EXPECT_EQ(capture.Lines()[0].text, c.logged) << c.name;
    }
}

TEST(Log, ARepeatedLineIsWrittenOnceAndItsCountWhenFlushed) {
    testing_support::LogCapture capture;
    // The two lines alternate, so repeats are recognised without being neighbours. Of the 89
    // rounds the first is written and the other 88 are only counted.
    for (int i = 0; i < 89; ++i) {
        engine::Log::Error("prefs: could not save {}", "secure.db");
        engine::Log::Warning("other line");
    }
    engine::Log::Flush();
    std::vector<std::string> texts;
    for (const auto& line : capture.Lines())
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "prefs: could not save secure.db",
                         "other line",
                         "prefs: could not save secure.db (repeated 88 times)",
                         "other line (repeated 88 times)",
                     }));
    // The count line keeps the level of the line it counts.
    EXPECT_EQ(capture.Lines()[2].level, engine::LogLevel::Error);
}

namespace {

using engine::LogLevel;
using engine::LogRepeatFilter;
using Line = LogRepeatFilter::Line;
using std::chrono::seconds;

// Feeds the filter at a time that moves only when a test adds to now. Output piles up in out
// across calls until the test clears it.
struct FilterRun {
    LogRepeatFilter filter;
    LogRepeatFilter::Clock::time_point now{};
    std::vector<Line> out;
    void Say(const std::string& text, LogLevel level = LogLevel::Error) {
        filter.Accept(level, text, now, out);
    }
};

} // namespace

TEST(LogRepeatFilter, CountsOnlyRecentRepeatsOfTheSameLevelAndText) {
    FilterRun run;
    run.Say("a");
    run.Say("a");
    run.Say("a", LogLevel::Warning); // another level is another line
    // Five seconds are still inside the quiet spell, so the next "a" is counted and not written.
    // With the second call that makes the two repeats reported below.
    run.now += seconds(5);
    run.Say("a");
    // Past the quiet spell the line is news again; its count comes first.
    run.now += LogRepeatFilter::kQuietSpell + seconds(1);
    run.Say("a");
    EXPECT_EQ(run.out, (std::vector<Line>{{LogLevel::Error, "a"},
                                          {LogLevel::Warning, "a"},
                                          {LogLevel::Error, "a (repeated 2 times)"},
                                          {LogLevel::Error, "a"}}));
}

TEST(LogRepeatFilter, ALineLeavingTheWindowWritesItsCount) {
    FilterRun run;
    run.Say("first");
    run.Say("first");
    // Each of these lines is new, so each takes a place in the window. The last of them pushes
    // "first" out, and the count follows that line, which is why it stands at the back.
    for (size_t i = 0; i < LogRepeatFilter::kWindow; ++i)
        run.Say("other " + std::to_string(i));
    ASSERT_GE(run.out.size(), 2u);
    EXPECT_EQ(run.out.back(), (Line{LogLevel::Error, "first (repeated once)"}));
    // Out of the window, the line is written again.
    run.out.clear();
    run.Say("first");
    EXPECT_EQ(run.out, (std::vector<Line>{{LogLevel::Error, "first"}}));
    run.out.clear();
    // Each line still in the window was said once since it entered, so flushing has no count to
    // write.
    run.filter.Flush(run.out);
    EXPECT_TRUE(run.out.empty()) << "nothing repeated since";
}
