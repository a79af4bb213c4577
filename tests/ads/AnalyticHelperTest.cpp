/*
 * Drives the analytics helper's calls on an engine whose data folder is a temporary directory,
 * then reads back the JSON lines written there. One static flag, InitScript::analyticsAvailable,
 * decides whether a call writes, so each test sets it itself and it is closed again at the end. A
 * table of calls runs through one parameterised test; two further tests cover a load failure in
 * each of three formats and an engine with no data folder.
 */
#include "ads/AnalyticHelper.h"
#include "app/InitScript.h"
#include "engine/Engine.h"
#include "platform/AnalyticsService.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Quorvin::AnalyticHelper;
using Quorvin::InitScript;

class AnalyticsGate : public ::testing::Test {
protected:
    // The flag is static and outlives the fixture: a gate left open here would let later tests in
    // the same process send events.
    void TearDown() override { InitScript::analyticsAvailable = false; }
    std::vector<nlohmann::ordered_json> written() {
        return testing_support::ReadJsonLines(dir_.Path() / AnalyticsService::kFileName);
    }
    // The event's name and parameters as one text, for comparing whole events.
    static std::string eventText(const nlohmann::ordered_json& line) {
        // Works on a copy because the caller still checks the time field afterwards. This JSON
        // type keeps insertion order, so the dumped text pins the order of the keys as well as
        // their values.
        nlohmann::ordered_json shown = line;
        shown.erase("time");
        return shown.dump();
    }

    // Must stay above engine_: its path goes into the engine's configuration, and members are
    // destroyed in reverse order, so the engine goes before its folder.
    testing_support::TempDir dir_{"analytic-helper"};
    engine::Engine engine_{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, dir_.Path()}};
};

// The name also becomes the test's suffix, so it must be unique in the table and hold only
// letters, digits and underscores.
struct HelperCall {
    const char* name;
    std::function<void(engine::Engine&)> call;
    const char* line; // the written line without its time
};
void PrintTo(const HelperCall& row, std::ostream* os) {
    *os << row.name;
}

class AnalyticHelperEvents : public AnalyticsGate, public ::testing::WithParamInterface<HelperCall> {};

TEST_P(AnalyticHelperEvents, WriteTheirTableRowOnlyOnceTheGateIsOpen) {
    const HelperCall& row = GetParam();
    InitScript::analyticsAvailable = false;
    row.call(engine_);
    EXPECT_TRUE(written().empty()) << "sent before the service was usable";

    InitScript::analyticsAvailable = true;
    // The same call again: one line in the file now means the first call was dropped, while a
    // queued event would give two.
    row.call(engine_);
    const auto lines = written();
    ASSERT_EQ(lines.size(), 1u) << "an early event is dropped, not sent later";
    EXPECT_EQ(eventText(lines[0]), row.line);
    EXPECT_TRUE(lines[0]["time"].is_string());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticHelperEvents,
    ::testing::Values(
        HelperCall{"show_ad",
                   [](engine::Engine& e) { AnalyticHelper::logEventShowAd(e, "SimpleSDK", "Rewarded"); },
                   R"({"name":"show_ad","params":{"service":"SimpleSDK","format":"Rewarded"}})"},
        HelperCall{
            "load_ad_failed",
            [](engine::Engine& e) {
                AnalyticHelper::logEventLoadAdFailed(e, "SimpleSDK", "Banner", "no fill");
            },
            R"({"name":"load_ad_failed","params":{"service":"SimpleSDK","format":"Banner","error":"no fill"}})"},
        HelperCall{"request_watch_rewarded_ad",
                   [](engine::Engine& e) { AnalyticHelper::logEventRequestWatchRewardedAd(e, "coin_free"); },
                   R"({"name":"request_watch_rewarded_ad","params":{"item_id":"coin_free"}})"},
        HelperCall{
            "watch_rewarded_ad_success",
            [](engine::Engine& e) { AnalyticHelper::logEventWatchRewardedAdSuccess(e, "card_reward"); },
            R"({"name":"watch_rewarded_ad_success","params":{"item_id":"card_reward"}})"},
        HelperCall{"user_property",
                   [](engine::Engine& e) { AnalyticHelper::setUserProperty(e, "user_language", "nl"); },
                   R"({"user_property":"user_language","value":"nl"})"}),
    [](const ::testing::TestParamInfo<HelperCall>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsGate, OneLoadFailurePerFormatGivesThreeEvents) {
    InitScript::analyticsAvailable = true;
    for (const char* format : {"Interstitial", "Rewarded", "Banner"})
        AnalyticHelper::logEventLoadAdFailed(engine_, "SimpleSDK", format, "timeout");
    const auto lines = written();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["format"], "Interstitial");
    EXPECT_EQ(lines[1]["params"]["format"], "Rewarded");
    EXPECT_EQ(lines[2]["params"]["format"], "Banner");
}

TEST(AnalyticsWithoutDataFolder, OpenGateWritesNothingAndTheCheckSaysWhy) {
    engine::Engine bare{engine::EngineConfig{1, TESSAL_RESOURCE_DIR, {}}};
    EXPECT_EQ(bare.Service<AnalyticsService>().CheckDependencies(), AnalyticsStatus::NoDataFolder);
    InitScript::analyticsAvailable = true;
    AnalyticHelper::logEventShowAd(bare, "SimpleSDK", "Interstitial"); // must not crash
    // There is no fixture here, so the shared flag is closed by hand.
    InitScript::analyticsAvailable = false;
}

} // namespace
