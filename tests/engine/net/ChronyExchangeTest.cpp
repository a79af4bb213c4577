/*
 * Checks the SNTP query, called directly and through the background query, against a real chrony
 * server on loopback. Both tests are skipped with the server's own explanation when chrony is not
 * running. The answer is compared with this machine's clock and may differ by less than two
 * seconds.
 */
#include "engine/net/NetworkTimeQuery.h"
#include "support/ChronyServer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The SNTP exchange against a real server: chrony on loopback tells the machine's own clock.
TEST(ChronyExchange, TheServerTellsTheTimeOfThisMachine) {
    testing_support::ChronyServer chrony;
    if (!chrony.running()) GTEST_SKIP() << chrony.problem();
    std::atomic<bool> cancel{false};
    engine::SntpResult r = engine::QuerySntpServer({"127.0.0.1", chrony.port()}, 3000ms, cancel);
    ASSERT_TRUE(r.answer) << r.error;
    const auto off = r.answer->time - engine::DateTime::UtcNow();
    EXPECT_LT(std::chrono::abs(off), 2s) << "chrony's time is off by " << off.count() << " ticks";
}

TEST(ChronyExchange, TheWorkerSkipsADeadServerAndAsksChrony) {
    testing_support::ChronyServer chrony;
    if (!chrony.running()) GTEST_SKIP() << chrony.problem();
    // The first entry is there to fail, so success shows the query went on to chrony. The loop's
    // 10 s limit leaves room for a 1 s time-out before that.
    engine::NetworkTimeQuery query({{"127.0.0.1", 9}, {"localhost", chrony.port()}}, 1000ms);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (query.Poll() == engine::TimeQuery::State::Running && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(query.Poll(), engine::TimeQuery::State::Succeeded);
    EXPECT_LT(std::chrono::abs(query.Answer()->time - engine::DateTime::UtcNow()), 2s);
}

} // namespace
