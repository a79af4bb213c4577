#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A headless run must give the same frames on a slow machine as on a fast one, so the clock that
// long work slices itself by follows the fixed frames there, and the wall clock elsewhere.
TEST(SliceClock, StandsStillWithinAFixedFrameAndMovesByTheStep) {
    engine::Engine e;
    e.StepFixed();
    const auto first = e.SliceClock();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(e.SliceClock(), first) << "wall time leaked into a fixed-step run";
    e.StepFixed();
    EXPECT_NEAR(std::chrono::duration<double>(e.SliceClock() - first).count(), engine::Time::kFixedStep,
                1e-6);
}

TEST(SliceClock, FollowsTheWallClockInRealTimeFrames) {
    engine::Engine e;
    e.Step(0.016);
    const auto first = e.SliceClock();
    std::this_thread::sleep_for(20ms);
    EXPECT_GE(e.SliceClock() - first, 20ms);
}

} // namespace
