/*
 * Runs CurlWebClient against small servers on loopback and checks status, body and error text for
 * good answers, HTTP errors, time-outs, oversized replies and broken connections. Requests are
 * handed to Start, and the tests then call Pump repeatedly until the callback has stored a reply.
 * HTTP errors keep their status, while a transfer that did not complete reports status 0. The
 * remaining tests cover refused schemes, requests running side by side, starting one from inside a
 * callback, and destroying the client mid-request.
 */
#include "engine/net/CurlWebClient.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using engine::CurlWebClient;
using engine::WebReply;
using engine::WebRequest;
using namespace std::chrono_literals;

namespace {

// The reply limit the test requests carry. The routes sit around it: /exact sends 4096 bytes,
// /huge 4097 and /huge-chunked 5000.
constexpr std::size_t kCurlTestCap = 4096;

// A loopback HTTP server with one route per way an answer can go.
class CurlTestServer {
public:
    // Routes are registered before the serving thread starts, so no request can meet a half-filled
    // table.
    CurlTestServer() {
        http_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // curl would stall a second for an answer to this before it sends the body.
            if (req.has_header("Expect")) {
                res.status = 417;
                return;
            }
            res.set_content("POST " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        });
        http_.Get("/echo", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("GET", "text/plain");
        });
        http_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        http_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counts this request in, then raises the recorded peak if the count is higher. A
            // failed exchange reloads most, so the loop ends once the peak is stored or another
            // handler has stored one at least as high. Three overlapping requests count 1, 2, 3
            // and leave a peak of 3.
            const int now = ++slowNow_;
            for (int most = slowMost_; now > most && !slowMost_.compare_exchange_weak(most, now);) {
            }
            // Well past the 150 ms time-out of one table row and well inside the 3000 ms of the
            // other, so the same route serves both cases.
            std::this_thread::sleep_for(700ms);
            --slowNow_;
            res.set_content("late", "text/plain");
        });
        http_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCurlTestCap + 1, 'x'), "text/plain");
        });
        // No length announced: the cap must hold while the body streams in.
        http_.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Five parts of 1000 bytes make 5000, so the limit of 4096 is crossed within the
            // fifth. A failed write means the client has gone, and returning false ends the
            // response.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string part(1000, 'y');
                for (int i = 0; i < 5; ++i)
                    if (!sink.write(part.data(), part.size())) return false;
                sink.done();
                return true;
            });
        });
        http_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kCurlTestCap, 'z'), "text/plain");
        });
        http_.Get("/moved",
                  [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        // The system picks a free port, and binding happens on this thread, so port_ is set before
        // anyone can ask for a Url.
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // A stop before the loop runs would go unseen and leave the thread serving.
        while (!http_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~CurlTestServer() {
        // Stopping makes the listen call return, which lets the join finish. Destroying a thread
        // that is still joinable would terminate the program.
        http_.stop();
        thread_.join();
    }
    // The most slow answers the server was working on at one time.
    int SlowMost() const { return slowMost_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    // The handlers update these counters, so they are declared ahead of the server and outlive it.
    std::atomic<int> slowNow_ = 0;
    std::atomic<int> slowMost_ = 0;
    httplib::Server http_;
    int port_ = 0;
    std::thread thread_;
};

// Accepts one connection, reads the request and closes without a word.
class CurlDroppingListener {
public:
    CurlDroppingListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the system for a free one.
        // getsockname then reads back the number it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 1);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Listening has already begun when the thread starts, so a client can connect even before
        // accept is reached.
        thread_ = std::thread([this] {
            const int peer = ::accept(fd_, nullptr, nullptr);
            if (peer < 0) return;
            char buffer[1024];
            // The request is read before the close because closing a socket with unread data can
            // reset the connection, and the client would then report a different error from an
            // empty reply.
            [[maybe_unused]] const auto got = ::recv(peer, buffer, sizeof buffer, 0);
            ::close(peer);
        });
    }
    // On Linux the shutdown wakes an accept that is still waiting, so the join ends even if no
    // client ever connected. The descriptor is closed after the join, while no thread uses it any
    // more.
    ~CurlDroppingListener() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A loopback port nobody listens on: bound once, then let go.
int CurlClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // getsockname reads this as the buffer size and writes back the size used, so it must be set
    // before the call.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Pumps as a frame loop would until the answer came; the test fails rather than hangs.
std::optional<WebReply> CurlFetch(CurlWebClient& client, WebRequest request) {
    std::optional<WebReply> reply;
    // The reply is written and read without a lock, which relies on the callback being run by Pump
    // on this same thread.
    client.Start(std::move(request), [&](WebReply r) { reply = std::move(r); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!reply && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        std::this_thread::sleep_for(1ms);
    }
    // Empty if the 10 s ran out, so callers assert on it before looking inside.
    return reply;
}

WebRequest CurlGet(std::string url) {
    WebRequest request;
    request.url = std::move(url);
    request.maxReplyBytes = kCurlTestCap;
    request.timeout = 3000ms;
    return request;
}

// One request and its expected outcome. An empty error marks a good answer and selects the exact
// comparison of the body; otherwise error needs only to occur somewhere in the reported text.
// Status 0 stands for a transfer that brought no usable HTTP answer.
struct CurlCase {
    const char* name;
    const char* path;
    std::chrono::milliseconds timeout;
    long status;
    const char* body;
    const char* error; // a part of the error text; empty for a good answer
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const CurlCase& c, std::ostream* os) {
    *os << c.name;
}

const CurlCase kCurlCases[] = {
    {"Ok", "/echo", 3000ms, 200, "GET", ""},
    {"ServerError", "/fail", 3000ms, 500, "broken", "HTTP status 500"},
    {"NotFound", "/nothing", 3000ms, 404, "", "HTTP status 404"},
    {"SlowerThanItsTimeOut", "/slow", 150ms, 0, "", "Timeout was reached"},
    {"SlowButInTime", "/slow", 3000ms, 200, "late", ""},
    {"OverTheCapWithLength", "/huge", 3000ms, 0, "", "reply larger than 4096 bytes"},
    {"OverTheCapStreamed", "/huge-chunked", 3000ms, 0, "", "reply larger than 4096 bytes"},
    {"RedirectNotFollowed", "/moved", 3000ms, 302, "", "HTTP status 302"},
};

class CurlAnswers : public ::testing::TestWithParam<CurlCase> {};

TEST_P(CurlAnswers, ReportStatusBodyAndError) {
    const CurlCase& c = GetParam();
    CurlTestServer server;
    CurlWebClient client;
    // The request starts from the common defaults, and only the time-out is replaced by that of
    // the row.
    WebRequest request = CurlGet(server.Url(c.path));
    request.timeout = c.timeout;
    const auto reply = CurlFetch(client, request);
    ASSERT_TRUE(reply) << "no answer at all";
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->Ok(), std::string(c.error).empty());
    if (std::string(c.error).empty()) {
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(reply->error, "");
    } else {
        EXPECT_NE(reply->error.find(c.error), std::string::npos) << reply->error;
        if (c.status == 0) {
            EXPECT_EQ(reply->body, "") << "a failed transfer hands on no part of its body";
        }
    }
    // A finished request must leave the client's count, whether it succeeded or failed.
    EXPECT_EQ(client.Running(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Loopback, CurlAnswers, ::testing::ValuesIn(kCurlCases), testing_support::ByName{});

TEST(CurlWebClient, PostsItsBodyWithItsHeadersAndAnAnswerOfExactlyTheCapIsWhole) {
    CurlTestServer server;
    CurlWebClient client;
    WebRequest post = CurlGet(server.Url("/echo"));
    post.method = WebRequest::Method::Post;
    post.headers = {{"Content-Type", "text/plain"}};
    post.body = std::string(2000, 'b'); // past the size where curl would wait for "100 Continue"
    const auto posted = CurlFetch(client, post);
    ASSERT_TRUE(posted);
    EXPECT_TRUE(posted->Ok()) << posted->error << " (status " << posted->status << ")";
    // The route echoes method, content type and body, so this one comparison proves that all three
    // arrived intact.
    EXPECT_EQ(posted->body, "POST text/plain " + post.body);

    const auto exact = CurlFetch(client, CurlGet(server.Url("/exact")));
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->Ok()) << exact->error;
    // The limit is inclusive: 4096 bytes pass here, while the 4097 of /huge are refused.
    EXPECT_EQ(exact->body.size(), kCurlTestCap);
}

TEST(CurlWebClient, ADroppedConnectionAndARefusedOneFailWithNoStatus) {
    CurlWebClient client;
    CurlDroppingListener dropper;
    const auto dropped =
        CurlFetch(client, CurlGet("http://127.0.0.1:" + std::to_string(dropper.Port()) + "/x"));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->status, 0);
    EXPECT_FALSE(dropped->Ok());
    EXPECT_NE(dropped->error.find("Server returned nothing"), std::string::npos) << dropped->error;

    const auto refused =
        CurlFetch(client, CurlGet("http://127.0.0.1:" + std::to_string(CurlClosedPort()) + "/x"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 0);
    EXPECT_NE(refused->error.find("Couldn't connect"), std::string::npos) << refused->error;
}

TEST(CurlWebClient, OtherSchemesAreRefusedOnTheNextPumpNeverInsideStart) {
    CurlWebClient client;
    // The last two have no scheme at all. curl by itself would guess HTTP for the bare address, so
    // the refusal has to cover a missing scheme as well as a foreign one.
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/x", ""}) {
        std::optional<WebReply> reply;
        client.Start(CurlGet(url), [&](WebReply r) { reply = std::move(r); });
        // Start must return before the callback runs, so a caller can finish its own bookkeeping
        // first. The refusal then arrives with a single Pump.
        EXPECT_FALSE(reply) << url;
        client.Pump();
        ASSERT_TRUE(reply) << url;
        EXPECT_EQ(reply->status, 0);
        EXPECT_EQ(reply->body, "");
        EXPECT_NE(reply->error.find("only http and https"), std::string::npos) << reply->error;
    }
}

TEST(CurlWebClient, ManyRequestsRunTogetherAndACallbackMayStartAnother) {
    CurlTestServer server;
    CurlWebClient client;
    std::vector<std::string> bodies;
    // Counts the three slow answers and the nested one but not /echo, so the loop ends at 4 while
    // bodies holds five entries.
    std::atomic<int> answered = 0;
    for (int i = 0; i < 3; ++i)
        client.Start(CurlGet(server.Url("/slow")), [&](WebReply r) {
            bodies.push_back(r.body);
            ++answered;
        });
    client.Start(CurlGet(server.Url("/echo")), [&](WebReply r) {
        bodies.push_back(r.body);
        // Started from inside a callback, and so during Pump: the client has to accept a new
        // request while it is handing out answers.
        client.Start(CurlGet(server.Url("/fail")), [&](WebReply next) {
            bodies.push_back(next.body);
            ++answered;
        });
    });
    // Three slow requests and /echo. The nested one does not exist yet, because no Pump has run
    // its parent's callback.
    EXPECT_EQ(client.Running(), 4u);
    const auto start = std::chrono::steady_clock::now();
    while (answered < 4 && std::chrono::steady_clock::now() - start < 10s) {
        client.Pump();
        std::this_thread::sleep_for(1ms);
    }
    // The three slow answers overlap: the server works on all three at once.
    EXPECT_EQ(server.SlowMost(), 3);
    // The quick answers come first, with /fail after the /echo that started it. The slow ones need
    // at least 700 ms and have equal bodies, so their order among themselves does not matter.
    EXPECT_EQ(bodies, (std::vector<std::string>{"GET", "broken", "late", "late", "late"}));
}

TEST(CurlWebClient, DestroyedWithRequestsRunningItCallsNoOne) {
    CurlTestServer server;
    bool slowAnswered = false;
    bool refusalAnswered = false;
    {
        // The inner scope destroys the client while /slow is still open. The flags live outside
        // it, so they can still be read afterwards.
        CurlWebClient client;
        client.Start(CurlGet(server.Url("/slow")), [&](WebReply) { slowAnswered = true; });
        client.Start(CurlGet("file:///x"), [&](WebReply) { refusalAnswered = true; });
        // One Pump delivers the refusal but cannot complete the 700 ms request, which leaves
        // exactly one running when the scope ends.
        client.Pump();
        EXPECT_TRUE(refusalAnswered);
        EXPECT_EQ(client.Running(), 1u);
    }
    EXPECT_FALSE(slowAnswered);
}

} // namespace
