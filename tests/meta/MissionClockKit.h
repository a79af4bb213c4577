#pragma once

#include "cashout/ServerTimeHelper.h"
#include "meta/LocalDay.h"
#include "meta/MissionHelper.h"
#include "support/EngineFixture.h"

namespace mission_clock {

// The mission over a device clock and a running clock the test moves, on the engine's secure
// store; the server clock stays unknown unless the test sets it.
class MissionClockTest : public testing_support::EngineTest {
protected:
    engine::DateTime device;
    int64_t running = 0;

    explicit MissionClockTest(engine::DateTime start) : device(start) {}
    void SetUp() override {
        Quorvin::deviceLocalNow = [this] { return device; };
        Quorvin::ServerTimeHelper::reset();
        Quorvin::ServerTimeHelper::setRunningClock([this] { return running; });
        Quorvin::MissionHelper::reset();
        Quorvin::MissionHelper::bind(&engine.securePrefs());
    }
    void TearDown() override {
        Quorvin::MissionHelper::bind(nullptr);
        Quorvin::MissionHelper::reset();
        Quorvin::ServerTimeHelper::reset();
        Quorvin::deviceLocalNow = nullptr;
    }
    engine::PrefStore& Secure() { return engine.securePrefs(); }
};

} // namespace mission_clock
