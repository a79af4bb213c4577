/*
 * Sets the log's threshold and checks what gets through, then parses level names, where an unknown
 * name returns false.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, LinesBelowTheLevelAreDropped) {
    testing_support::LogCapture capture;
    engine::Log::SetLevel(engine::LogLevel::Warning);
    // Info ranks below Warning, so the error line is the one captured.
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
