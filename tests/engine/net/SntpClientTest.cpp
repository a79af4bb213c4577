/*
 * Tests the SNTP client and the background query that goes through a list of servers, using
 * scripted UDP responders on loopback. A responder runs a script that turns each request into zero
 * or more replies, which lets a test send good, malformed, misdirected or no answers. Single
 * queries block until an answer, a refusal, a cancel or the time-out. NetworkTimeQuery is polled
 * instead, and WaitForEnd does that with a limit of its own.
 */
#include "engine/net/SntpClient.h"
#include "engine/net/NetworkTimeQuery.h"
#include "engine/net/SntpPacket.h"
#include "support/ParamName.h"
#include "support/SntpReplies.h"
#include "support/UdpResponder.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using engine::HostPort;
using testing_support::Bytes;
using testing_support::ReplyFields;
using testing_support::ReplyTo;
using testing_support::UdpResponder;
using Clock = std::chrono::steady_clock;

// Waits that are meant to run out are short; a wait for an answer that does come is long, since
// it ends with the answer and a busy machine can hold the responder back for a while.
constexpr auto kShort = 300ms;
constexpr auto kAnswered = 10s;

// A responder answering every request with these replies, in order.
UdpResponder::Script Answers(std::vector<ReplyFields> replies) {
    // The replies are captured by value because the script is used long after this function's
    // parameter is gone.
    return [replies](std::span<const uint8_t> request) {
        std::vector<Bytes> out;
        for (const ReplyFields& f : replies)
            out.push_back(ReplyTo(request, f));
        return out;
    };
}

UdpResponder::Script Silent() {
    return [](std::span<const uint8_t>) { return std::vector<Bytes>{}; };
}

HostPort Loopback(const UdpResponder& r) {
    return {"127.0.0.1", r.port()};
}

// A loopback port nobody listens on: a datagram there is refused.
uint16_t ClosedPort() {
    uint16_t port = 0;
    {
        // The inner scope destroys the responder before the number is handed out, which is what
        // frees the port.
        UdpResponder gone(Silent());
        port = gone.port();
    }
    return port;
}

// Runs one query that nobody cancels: the flag stays false and lives until the blocking call
// returns.
engine::SntpResult Ask(const HostPort& server, std::chrono::milliseconds timeout = kShort) {
    std::atomic<bool> cancel{false};
    return engine::QuerySntpServer(server, timeout, cancel);
}

TEST(SntpClient, TakesTheTimeOfAGoodReplyAndWhenItCame) {
    // The fraction counts in units of 2^-32 seconds, so 0x80000000 is half a second. A client that
    // dropped the fraction would fail the comparison.
    UdpResponder server(Answers({ReplyFields{.seconds = 0xEB000000u, .fraction = 0x80000000u}}));
    const Clock::time_point before = Clock::now();
    engine::SntpResult r = Ask(Loopback(server), kAnswered);
    ASSERT_TRUE(r.answer) << r.error;
    EXPECT_EQ(r.answer->time, engine::SntpTimestampToDateTime(0xEB000000u, 0x80000000u));
    // The arrival time comes from the steady clock and must lie between the start of the query and
    // now.
    EXPECT_GE(r.answer->receivedAt, before);
    EXPECT_LE(r.answer->receivedAt, Clock::now());
    EXPECT_EQ(server.requests(), 1);
}

TEST(SntpClient, SendsAClientRequestWithAFreshNonceEachTime) {
    std::vector<Bytes> requests;
    std::mutex mutex;
    UdpResponder server([&](std::span<const uint8_t> request) {
        // The script runs while the test thread is blocked in Ask, so the list it shares with the
        // test is guarded by the mutex.
        std::lock_guard lock(mutex);
        requests.emplace_back(request.begin(), request.end());
        return std::vector<Bytes>{ReplyTo(request, {})};
    });
    ASSERT_TRUE(Ask(Loopback(server), kAnswered).answer);
    ASSERT_TRUE(Ask(Loopback(server), kAnswered).answer);
    std::lock_guard lock(mutex);
    ASSERT_EQ(requests.size(), 2u);
    for (const Bytes& request : requests) {
        ASSERT_EQ(request.size(), 48u);
        // 0x1B is 00 011 011 in bits: leap indicator 0, version 3, mode 3 for a client.
        EXPECT_EQ(request[0], 0x1B);
    }
    // The transmit field carries the nonce. A server returns it as the originate time, and that is
    // how a reply is matched to its request.
    EXPECT_NE(testing_support::TransmitField(requests[0]), testing_support::TransmitField(requests[1]));
}

// A reply with one thing wrong, and the reason the client is expected to give for it.
struct BadPacket {
    const char* name;
    ReplyFields reply;
    engine::SntpReject reason;
};

class SntpClientBadPacket : public ::testing::TestWithParam<BadPacket> {};

// Each is no answer: the client waits out its time-out and names what was wrong with the last reply.
TEST_P(SntpClientBadPacket, CountsAsNoAnswer) {
    UdpResponder server(Answers({GetParam().reply}));
    // Long enough for the bad reply to arrive on a busy machine before the wait runs out.
    engine::SntpResult r = Ask(Loopback(server), 2s);
    EXPECT_FALSE(r.answer);
    EXPECT_NE(r.error.find(std::string(engine::ToString(GetParam().reason))), std::string::npos) << r.error;
}

// The values sit just outside what is accepted: 47 bytes against a full packet of 48, and strata 0
// and 16 on either side of the range 1 to 15.
INSTANTIATE_TEST_SUITE_P(
    FromTheScriptedResponder, SntpClientBadPacket,
    ::testing::Values(
        BadPacket{"Short", {.size = 47}, engine::SntpReject::TooShort},
        BadPacket{"ClientMode", {.mode = 3}, engine::SntpReject::NotServerMode},
        BadPacket{"SymmetricMode", {.mode = 1}, engine::SntpReject::NotServerMode},
        BadPacket{"KissOfDeathStratum0", {.stratum = 0}, engine::SntpReject::BadStratum},
        BadPacket{"Stratum16", {.stratum = 16}, engine::SntpReject::BadStratum},
        BadPacket{"LeapIndicator3", {.leap = 3}, engine::SntpReject::Unsynchronised},
        BadPacket{"ZeroTransmitTime", {.seconds = 0, .fraction = 0}, engine::SntpReject::NoTransmitTime},
        BadPacket{"WrongOriginate", {.originate = 0x1122334455667788ull}, engine::SntpReject::NotOurRequest}),
    testing_support::ByName{});

TEST(SntpClient, KeepsListeningPastABadReplyForAGoodOne) {
    // Both replies answer the same request. The first has an originate time that does not match,
    // so the time must come from the second.
    UdpResponder server(Answers({ReplyFields{.originate = 42}, ReplyFields{.seconds = 0xEC000000u}}));
    engine::SntpResult r = Ask(Loopback(server), kAnswered);
    ASSERT_TRUE(r.answer) << r.error;
    EXPECT_EQ(r.answer->time, engine::SntpTimestampToDateTime(0xEC000000u, 0));
}

TEST(SntpClient, IgnoresAReplyFromAnotherPortThanTheOneAsked) {
    UdpResponder server(Answers({ReplyFields{}}), UdpResponder::ReplyFrom::OtherPort);
    engine::SntpResult r = Ask(Loopback(server));
    EXPECT_FALSE(r.answer);
    EXPECT_NE(r.error.find("no answer in 300 ms"), std::string::npos) << r.error;
    // The request did arrive and was answered, so the time-out is due to the reply's source port
    // and not to a lost packet.
    EXPECT_EQ(server.requests(), 1);
}

TEST(SntpClient, ARefusedPortFailsAtOnce) {
    const Clock::time_point start = Clock::now();
    // The time-out is twice the 10 s allowed below, so the test can pass only if the refusal
    // itself ends the wait.
    engine::SntpResult r = Ask({"127.0.0.1", ClosedPort()}, 20s);
    EXPECT_FALSE(r.answer);
    EXPECT_NE(r.error.find("no answer"), std::string::npos) << r.error;
    EXPECT_LT(Clock::now() - start, 10s) << "waited for a port that refused";
}

TEST(SntpClient, ResolvesAHostName) {
    UdpResponder server(Answers({ReplyFields{}}));
    engine::SntpResult r = Ask({"localhost", server.port()}, 3s);
    ASSERT_TRUE(r.answer) << r.error;
}

TEST(SntpClient, ACancelEndsAWaitLongBeforeItsTimeOut) {
    UdpResponder server(Silent());
    std::atomic<bool> cancel{false};
    // The query blocks this thread, so the flag has to be set from another one. The 100 ms give
    // the query time to be waiting already.
    std::thread canceller([&] {
        std::this_thread::sleep_for(100ms);
        cancel = true;
    });
    const Clock::time_point start = Clock::now();
    engine::SntpResult r = engine::QuerySntpServer(Loopback(server), 60s, cancel);
    // Joined before any check, since the thread writes to a local flag of this test.
    canceller.join();
    EXPECT_FALSE(r.answer);
    EXPECT_NE(r.error.find("cancelled"), std::string::npos) << r.error;
    EXPECT_LT(Clock::now() - start, 30s);
}

// Polls until the query leaves Running or 20 s have passed. It returns the state as it then is, so
// a stuck query fails the caller's assertion instead of hanging the test.
engine::TimeQuery::State WaitForEnd(const engine::NetworkTimeQuery& query) {
    const Clock::time_point deadline = Clock::now() + 20s;
    while (query.Poll() == engine::TimeQuery::State::Running && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return query.Poll();
}

TEST(NetworkTimeQuery, SkipsAServerThatDoesNotAnswerAndTakesTheNext) {
    UdpResponder silent(Silent());
    UdpResponder good(Answers({ReplyFields{.seconds = 0xED000000u}}));
    // One time-out serves both: long enough for the answer, short enough to wait out the silence.
    engine::NetworkTimeQuery query({Loopback(silent), Loopback(good)}, 2s);
    ASSERT_EQ(WaitForEnd(query), engine::TimeQuery::State::Succeeded);
    EXPECT_EQ(query.Answer()->time, engine::SntpTimestampToDateTime(0xED000000u, 0));
    // One request means the silent server was asked before the good one, and not asked again.
    EXPECT_EQ(silent.requests(), 1);
}

TEST(NetworkTimeQuery, AsksInOrderAndStopsAtTheFirstAnswer) {
    // The two servers tell different times, so the answer shows which one was used.
    UdpResponder first(Answers({ReplyFields{.seconds = 0xED000000u}}));
    UdpResponder second(Answers({ReplyFields{.seconds = 0xEE000000u}}));
    engine::NetworkTimeQuery query({Loopback(first), Loopback(second)}, kAnswered);
    ASSERT_EQ(WaitForEnd(query), engine::TimeQuery::State::Succeeded);
    EXPECT_EQ(query.Answer()->time, engine::SntpTimestampToDateTime(0xED000000u, 0));
    EXPECT_EQ(second.requests(), 0);
}

TEST(NetworkTimeQuery, FailsWhenNoServerAnswersSayingWhyForEach) {
    UdpResponder unsynchronised(Answers({ReplyFields{.leap = 3}}));
    engine::NetworkTimeQuery query({{"127.0.0.1", ClosedPort()}, Loopback(unsynchronised)}, kShort);
    ASSERT_EQ(WaitForEnd(query), engine::TimeQuery::State::Failed);
    const std::vector<std::string> errors = query.Errors();
    // One entry for each of the two servers, in the order asked, then a closing line for the whole
    // query.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].find("not synchronised"), std::string::npos) << errors[1];
    EXPECT_EQ(errors[2], "All NTP servers are not avaliable");
}

TEST(NetworkTimeQuery, EndingItWhileAServerKeepsSilentReturnsPromptly) {
    UdpResponder silent(Silent());
    const Clock::time_point start = Clock::now();
    {
        engine::NetworkTimeQuery query({Loopback(silent)}, 60s);
        // Waits until the request has arrived, so the query is in the middle of its 60 s wait when
        // the scope ends and destroys it. The destructor has to cut that wait short to stay under
        // 30 s.
        while (silent.requests() == 0 && Clock::now() - start < 10s)
            std::this_thread::sleep_for(5ms);
    }
    EXPECT_LT(Clock::now() - start, 30s) << "quitting waited for the server's time-out";
}

} // namespace
