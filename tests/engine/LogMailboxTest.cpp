/*
 * Lines written through engine::Log wait in the mailbox until a frame runs, and only then reach
 * the subscribed listener. The fixture's tests subscribe through one helper, which ties the
 * listener to a probe's life and keeps what it heard in a vector of the test's own. From there
 * they check order across threads, the end of a subscription with its owner, and the limit on
 * waiting lines. The last test builds its own engine, because it needs one that ends before the
 * test does.
 */
#include "engine/LogMailbox.h"

#include "engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class LogMailboxTest : public testing_support::EngineTest {
protected:
    // Subscribes a probe object's listener; what it heard is kept as "LEVEL text".
    testing_support::Probe& Listen(std::vector<std::string>& heard) {
        testing_support::Probe& probe = MakeProbe();
        // The listener keeps a reference to the caller's vector, so that vector must outlive each
        // frame that may still hand lines on.
        engine.Service<engine::LogMailbox>().Subscribe(
            probe.LifeOf(), [&heard](engine::LogLevel level, const std::string& text) {
                heard.push_back(std::string(engine::ToString(level)) + " " + text);
            });
        return probe;
    }

    testing_support::LogCapture log;
};

TEST_F(LogMailboxTest, LinesOfEveryThreadArriveInWrittenOrderAtTheNextFrame) {
    std::vector<std::string> heard;
    Listen(heard);
    engine::Log::Info("first");
    std::thread worker([] {
        engine::Log::Error("from the worker");
        engine::Log::Error("from the worker"); // repeats are held back by the sink, not here
    });
    // Joining here fixes the written order: without it the warning below could land before or
    // between the worker's lines.
    worker.join();
    engine::Log::Warning("line\nbreak");
    EXPECT_TRUE(heard.empty());
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"INFO first", "ERROR from the worker", "ERROR from the worker",
                                               "WARNING line\\nbreak"}));
    Frames(1);
    EXPECT_EQ(heard.size(), 4u) << "each line is handed on once";
}

TEST_F(LogMailboxTest, AnOwnerThatDiedHearsNothing) {
    std::vector<std::string> heard;
    testing_support::Probe& probe = Listen(heard);
    // Destroying takes effect at the end of a frame, so one frame must pass before the error
    // counts as logged after the owner.
    engine.world().Destroy(probe.gameObject());
    Frames(1);
    engine::Log::Error("after the owner");
    Frames(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LogMailboxTest, AFloodBetweenTwoFramesKeepsItsFirstLines) {
    std::vector<std::string> heard;
    Listen(heard);
    for (std::size_t i = 0; i < engine::LogMailbox::kMaxQueued + 500; ++i)
        engine::Log::Info("line {}", i);
    Frames(1);
    ASSERT_EQ(heard.size(), engine::LogMailbox::kMaxQueued);
    EXPECT_EQ(heard.back(), "INFO line 999");
}

TEST(LogMailboxLife, StopsListeningWhenItsEngineEnds) {
    testing_support::LogCapture log;
    {
        engine::Engine engine;
        engine.Service<engine::LogMailbox>();
        engine::Log::Info("while the engine lives");
    }
    engine::Log::Error("after the engine"); // must not reach the mailbox that is gone
    SUCCEED();
}

} // namespace
