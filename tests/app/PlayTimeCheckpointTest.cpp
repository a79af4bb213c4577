/*
 * Follows play time through pause, resume and quit, checking that each second reaches the store
 * once. The numbers passed in are readings of one running clock, not durations. The checkpoint's
 * state outlives a test, so the fixture resets it before and after.
 */
#include "app/PlayTimeCheckpoint.h"
#include "meta/LocalDay.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvin;

// 2026-03-05 12:00 local.
const engine::DateTime kCheckpointNoon =
    *engine::DateTime::FromTicks(639'079'632'000'000'000) + std::chrono::days(4);

class PlayTimeCheckpointTest : public testing_support::EngineTest {
protected:
    void SetUp() override { PlayTimeCheckpoint::reset(); }
    void TearDown() override { PlayTimeCheckpoint::reset(); }
    // The default of -1 tells a key that was never written from a stored 0.
    int Stored() { return engine.securePrefs().GetInt("or_online_time", -1); }
};

TEST_F(PlayTimeCheckpointTest, PausesWriteWhatWasPlayedAndNothingIsCountedTwice) {
    engine::PrefStore& secure = engine.securePrefs();
    PlayTimeCheckpoint::pause(secure, kCheckpointNoon, 100);
    EXPECT_EQ(Stored(), 100);
    EXPECT_EQ(PlayTimeCheckpoint::unrecorded(150), 0) << "paused: nothing is play";
    PlayTimeCheckpoint::pause(secure, kCheckpointNoon, 160); // a second pause report
    EXPECT_EQ(Stored(), 100);
    // An hour in the background, then 40 seconds of play and the quit.
    PlayTimeCheckpoint::resume(3700);
    EXPECT_EQ(PlayTimeCheckpoint::unrecorded(3740), 40);
    // 3740 - 3700 = 40 new seconds join the stored 100.
    PlayTimeCheckpoint::record(secure, kCheckpointNoon, 3740);
    EXPECT_EQ(Stored(), 140);
    EXPECT_EQ(PlayTimeCheckpoint::unrecorded(3740), 0);
    EXPECT_EQ(engine.securePrefs().GetInt("or_last_online_date"), 20260305);
}

TEST_F(PlayTimeCheckpointTest, AResumeWithoutAPauseKeepsCounting) {
    // Without a pause the count still starts at 0, so 520 gives 520, not 20.
    PlayTimeCheckpoint::resume(500);
    EXPECT_EQ(PlayTimeCheckpoint::unrecorded(520), 520);
}

} // namespace
