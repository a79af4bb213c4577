#include "engine/FrameCap.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using engine::FrameCap;
using namespace std::chrono_literals;

namespace {

// A loop on a fake clock: each frame works for its time, then waits on the cap; the ends of the
// frames are recorded.
struct FakeLoop {
    FrameCap::Clock::time_point now{};
    std::vector<FrameCap::Clock::time_point> frameEnds;
    int sleeps = 0;
    FrameCap cap{60, [this] { return now; },
                 [this](FrameCap::Clock::time_point until) {
                     ++sleeps;
                     now = until;
                 }};

    void Frame(FrameCap::Clock::duration work) {
        now += work;
        cap.Wait();
        frameEnds.push_back(now);
    }
    double Seconds() const {
        return std::chrono::duration<double>(now - FrameCap::Clock::time_point{}).count();
    }
};

struct PaceCase {
    const char* name;
    std::vector<FrameCap::Clock::duration> work; // repeated in turn
    double seconds;                              // for 60 frames
    bool sleeps;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePace : public ::testing::TestWithParam<PaceCase> {};

} // namespace

TEST_P(FramePace, SixtyFramesTakeAtLeastASecond) {
    FakeLoop loop;
    for (int i = 0; i < 60; ++i)
        loop.Frame(GetParam().work[i % GetParam().work.size()]);
    EXPECT_NEAR(loop.Seconds(), GetParam().seconds, 1e-3);
    EXPECT_EQ(loop.sleeps > 0, GetParam().sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, FramePace,
    ::testing::Values(PaceCase{"NoWork", {0ms}, 1.0, true}, PaceCase{"LightFrames", {10ms}, 1.0, true},
                      // A late frame is made up by the next quick one: still 60 a second.
                      PaceCase{"UnevenFrames", {20ms, 5ms}, 1.0, true},
                      // Frames slower than the cap are never held back.
                      PaceCase{"HeavyFrames", {30ms}, 1.8, false}),
    testing_support::ByName{});

TEST(FrameCap, AStallStartsANewScheduleInsteadOfABurst) {
    FakeLoop loop;
    for (int i = 0; i < 10; ++i)
        loop.Frame(1ms);
    loop.Frame(500ms);
    const size_t afterStall = loop.frameEnds.size();
    for (int i = 0; i < 10; ++i)
        loop.Frame(1ms);
    for (size_t i = afterStall; i < loop.frameEnds.size(); ++i)
        EXPECT_GE(loop.frameEnds[i] - loop.frameEnds[i - 1], loop.cap.period() - 1us) << "frame " << i;
}
