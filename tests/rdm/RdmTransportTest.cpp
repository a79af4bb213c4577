/*
 * Checks the transport under the reward SDK: encrypted POSTs, plain GETs and the small file
 * helpers. A scripted web client stands in for the network, so a test sets the reply, starts a
 * request from a probe behaviour, steps the engine's frames and then looks at which delegate ran.
 * POST bodies and answers are encrypted under a shared key, and an answer that cannot be decrypted
 * counts as a failure even with status 200.
 */
#include "rdm/RdmBase.h"

#include "engine/net/WebClient.h"
#include "platform/SimpleSDK.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/ScriptedWebClient.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace RdmNS;

namespace {

// The result of FromText is dereferenced unchecked, so the text passed must be one it accepts; the
// default is 16 characters long, the size of an AES-128 key.
RdmSharedKey TransportKey(std::string_view text = "ORANGE SUBMARINE") {
    return *RdmSharedKey::FromText(text);
}

// Both members stay empty until a delegate runs, which lets a test tell "not answered yet" from
// success and from failure.
struct TransportOutcome {
    std::optional<std::string> success;
    std::optional<std::pair<long, std::string>> fail;
};

class RdmTransportTest : public testing_support::EngineTest {
protected:
    RdmTransportTest() {
        engine.Service<engine::WebService>().Install(web);
        // The flag is static and outlives the fixture, so the destructor clears it again;
        // otherwise it would stay set for tests that run later in the same process.
        SimpleSDKBase::debug = true;
    }
    ~RdmTransportTest() override { SimpleSDKBase::debug = false; }

    // The delegates write into the fixture through this, so they may only be called while the
    // fixture is alive.
    SuccessDelegate OnSuccess() {
        return [this](std::string text) { outcome.success = std::move(text); };
    }
    FailDelegate OnFail() {
        return [this](long code, std::string msg) { outcome.fail = {code, std::move(msg)}; };
    }

    // Created by the member initializer, which runs before the constructor body, so Install
    // already receives a real client.
    std::shared_ptr<testing_support::ScriptedWebClient> web =
        std::make_shared<testing_support::ScriptedWebClient>();
    TransportOutcome outcome;
};

TEST_F(RdmTransportTest, APostSendsTheEncryptedTextAndHandsBackTheDecryptedAnswer) {
    const RdmSharedKey key = TransportKey();
    // The reply depends on the decrypted request: a body that does not decrypt turns into "echo ?"
    // and fails the comparison at the end.
    web->answer = [&](const engine::WebRequest& request) {
        const auto sent = RdmBase::AesDecryptorBase64(request.body, key);
        return engine::WebReply{200, RdmBase::AesEncryptorBase64("echo " + sent.value_or("?"), key), {}};
    };
    auto& probe = MakeProbe();
    RdmBase::HttpPostJson(probe, "http://127.0.0.1:9/mulitConfigV2_1", R"({"gameId":"g"})", key, OnSuccess(),
                          OnFail());
    ASSERT_EQ(web->requests.size(), 1u) << "the request goes out as the routine starts";
    const engine::WebRequest& sent = web->requests[0];
    EXPECT_EQ(sent.method, engine::WebRequest::Method::Post);
    EXPECT_EQ(sent.url, "http://127.0.0.1:9/mulitConfigV2_1");
    EXPECT_EQ(sent.timeout, std::chrono::seconds(15));
    EXPECT_EQ(sent.headers,
              (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "text/plain"}}));
    // Comparing encrypted texts works only because the same text under the same key encrypts to
    // the same output each time.
    EXPECT_EQ(sent.body, RdmBase::AesEncryptorBase64(R"({"gameId":"g"})", key));
    EXPECT_FALSE(outcome.success) << "answers come on a later frame";
    Frames(2);
    EXPECT_EQ(outcome.success, std::optional<std::string>(R"(echo {"gameId":"g"})"));
    EXPECT_FALSE(outcome.fail);
}

TEST_F(RdmTransportTest, AGetIsPlainWithItsShorterTimeOut) {
    web->answer = [](const engine::WebRequest&) { return engine::WebReply{200, R"({"timestamp":5})", {}}; };
    auto& probe = MakeProbe();
    RdmBase::HttpGET(probe, "http://127.0.0.1:9/timestamp", OnSuccess(), OnFail());
    ASSERT_EQ(web->requests.size(), 1u);
    EXPECT_EQ(web->requests[0].method, engine::WebRequest::Method::Get);
    EXPECT_EQ(web->requests[0].timeout, std::chrono::seconds(5));
    EXPECT_TRUE(web->requests[0].body.empty());
    Frames(2);
    EXPECT_EQ(outcome.success, std::optional<std::string>(R"({"timestamp":5})"));
}

// A POST's answer that is no answer: the request fails with the status and why, and is logged.
struct PostFailureCase {
    std::string name;
    engine::WebReply reply;
    // The HTTP status, or 0 when the exchange ended without one. An undecodable answer keeps its
    // 200, so the code alone does not mark a failure.
    long code;
    std::string message;
};

// The fixture already brings in the test base class, so only the parameter interface is added
// here.
class RdmPostFailureTest : public RdmTransportTest, public testing::WithParamInterface<PostFailureCase> {};

TEST_P(RdmPostFailureTest, FailsTheRequestNeverSucceeds) {
    testing_support::LogCapture log;
    const PostFailureCase& c = GetParam();
    web->answer = [&](const engine::WebRequest&) { return c.reply; };
    auto& probe = MakeProbe();
    RdmBase::HttpPostJson(probe, "http://127.0.0.1:9/submitV2_1", "{}", TransportKey(), OnSuccess(),
                          OnFail());
    Frames(2);
    EXPECT_FALSE(outcome.success);
    ASSERT_TRUE(outcome.fail);
    EXPECT_EQ(outcome.fail->first, c.code);
    EXPECT_EQ(outcome.fail->second, c.message);
    EXPECT_TRUE(log.Contains("rdm: http request failed"));
    EXPECT_TRUE(log.Contains("rdm:" + c.message));
}

const RdmSharedKey kOtherKey = *RdmSharedKey::FromText("ANOTHER KEY 1234");
const std::string kUndecodable = "the answer is not Base64 text under the shared key";

// CutShort stays valid Base64: its 24 characters decode to 18 bytes, which is not a whole number
// of 16-byte AES blocks. It therefore fails in decryption, while NotBase64 fails before that.
INSTANTIATE_TEST_SUITE_P(
    Replies, RdmPostFailureTest,
    testing::Values(
        PostFailureCase{"NoConnection", {0, {}, "connection refused"}, 0, "connection refused"},
        PostFailureCase{"TimedOut", {0, {}, "timed out"}, 0, "timed out"},
        PostFailureCase{"ServerError", {500, "oops", {}}, 500, "HTTP status 500"},
        PostFailureCase{"NotFound", {404, {}, {}}, 404, "HTTP status 404"},
        PostFailureCase{"NotBase64", {200, "<html>proxy</html>", {}}, 200, kUndecodable},
        PostFailureCase{"EmptyBody", {200, "", {}}, 200, kUndecodable},
        PostFailureCase{
            "WrongKey", {200, RdmBase::AesEncryptorBase64("{}", kOtherKey), {}}, 200, kUndecodable},
        PostFailureCase{
            "CutShort",
            {200, RdmBase::AesEncryptorBase64(std::string(40, 'x'), TransportKey()).substr(0, 24), {}},
            200,
            kUndecodable}),
    testing_support::ByName{});

TEST_F(RdmTransportTest, AnAnswerAfterTheBehaviourIsGoneCallsNothing) {
    // Held replies wait for ReplyTo, so the behaviour can be destroyed while its request is still
    // open.
    web->hold = true;
    auto& probe = MakeProbe();
    bool called = false;
    RdmBase::HttpGET(
        probe, "http://127.0.0.1:9/timestamp", [&](std::string) { called = true; },
        [&](long, std::string) { called = true; });
    engine.world().Destroy(probe.gameObject());
    Frames(1);
    // The assertion shows the request was still there to be answered; without it the test could
    // pass because no reply was delivered.
    ASSERT_TRUE(web->ReplyTo("/timestamp", {200, "{}", {}}));
    Frames(2);
    EXPECT_FALSE(called);
}

TEST(RdmFilesTest, SaveReplacesTheWholeFileAndLoadReadsItBack) {
    testing_support::TempDir dir;
    EXPECT_FALSE(RdmBase::LoadFile(dir.Path(), "rdm_config.dat")) << "a missing file reads as none";
    ASSERT_TRUE(RdmBase::SaveFile(dir.Path(), "rdm_config.dat", "a much longer first text"));
    // The second text is shorter on purpose: writing over the old file in place would leave the
    // tail of the first text behind.
    ASSERT_TRUE(RdmBase::SaveFile(dir.Path(), "rdm_config.dat", "short"));
    EXPECT_EQ(RdmBase::LoadFile(dir.Path(), "rdm_config.dat"), std::optional<std::string>("short"));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    testing_support::LogCapture log;
    EXPECT_FALSE(RdmBase::SaveFile(dir.Path() / "gone", "rdm_config.dat", "x"));
    EXPECT_TRUE(log.Contains("cannot write rdm_config.dat"));
    // The name exists but belongs to a directory, so a check for existence alone would not be
    // enough for LoadFile.
    std::filesystem::create_directory(dir.Path() / "rdm_folder.dat");
    EXPECT_FALSE(RdmBase::LoadFile(dir.Path(), "rdm_folder.dat")) << "a folder is no file";
}

} // namespace
