#pragma once

#include "RdmSdkFixture.h"
#include "RewardServer.h"
#include "engine/net/CurlWebClient.h"
#include "support/RewardServerKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace rdm_testing {

inline constexpr std::int64_t kLoopbackClockMs = 1'700'000'000'123;

// The SDK tests' launch of the game's client on a data folder, with its
// requests going through libcurl to the reference server at `base` instead of a
// script.
class LoopbackLaunch : public SdkLaunch {
public:
    LoopbackLaunch(const std::filesystem::path& dataDir, const std::string& base) : SdkLaunch(dataDir) {
        engine().Service<engine::WebService>().Install(curl_);
        RdmNS::RdmSdk::Configure({base, SdkTestKey()});
    }

    // Frames of 1/60 s until `done` or `gameSeconds` have passed; while a request
    // is out, each frame also waits a little real time for the server. Fails
    // rather than hangs past 40 s.
    template <class Done> void RunUntil(Done done, double gameSeconds) {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 40s;
        for (int frame = 0; frame < gameSeconds * 60 && !done(); ++frame) {
            engine().StepFixed();
            if (curl_->Running() > 0) std::this_thread::sleep_for(200us);
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the client is stuck";
        }
    }
    bool Has(const char* key) { return engine().prefs().HasKey(key); }
    // No request of the client is on its way.
    bool Idle() const { return curl_->Running() == 0; }

private:
    std::shared_ptr<engine::CurlWebClient> curl_ = std::make_shared<engine::CurlWebClient>();
};

// The reference server under the SDK tests' key, with the shipped scenario and
// a fixed clock.
inline rewardserver::RewardServerSetup LoopbackServer() {
    return {SdkTestKey(), testing_support::ShippedScenario(), ":memory:", [] { return kLoopbackClockMs; }};
}

} // namespace rdm_testing
