// The kit's analytics hub: the kinds it builds its integrations from, the saved settings it
// restores them with, the gate, and how each event shape reaches an integration.
#include "core/base/KestoAnalytics.h"
#include "core/base/AnalyticsSeam.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace Tessal::GameCore;

// What the integrations of one test heard, in order.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

// Writes only the bare event: every other shape must come down to it.
class BareIntegration : public IAnalyticsIntegration {
public:
    std::string GetName() const override { return "bare"; }
    void Initialize() override { heard().push_back("bare: initialized"); }
    void Event(const std::string& name) override { heard().push_back("bare: " + name); }
    using IAnalyticsIntegration::Event;
};

// Keeps what segmentation reaches it, and its saved setting.
class SegmentIntegration : public IAnalyticsIntegration {
public:
    std::string setting = "default";
    std::string GetName() const override { return "segments"; }
    void Event(const std::string& name) override { heard().push_back("segments: " + name); }
    void Event(const std::string& name, const Segmentation& segmentation) override {
        std::string line = "segments[" + setting + "]: " + name;
        for (const auto& [key, value] : segmentation)
            line += " " + key + "=" + value;
        heard().push_back(line);
    }
    using IAnalyticsIntegration::Event;
    void Deserialize(std::string_view parameters) override { setting = std::string(parameters); }
};

class AnalyticsHub : public testing_support::EngineTest {
protected:
    void SetUp() override {
        heard().clear();
        auto& kinds = IAnalyticsIntegration::allTypes();
        kinds.push_back({"Test.Bare", [] { return std::make_unique<BareIntegration>(); }});
        kinds.push_back({"Test.NotAnIntegration", [] { return std::unique_ptr<IAnalyticsIntegration>(); }});
        kinds.push_back({"Test.Segments", [] { return std::make_unique<SegmentIntegration>(); }});
    }
    void TearDown() override { IAnalyticsIntegration::allTypes().clear(); }

    // A hub made inactive so that its saved settings are in before it wakes.
    KestoAnalytics& Hub(std::vector<IntegrationParameters> saved = {}) {
        engine::GameObject& object = engine.world().CreateObject("analytics");
        object.SetActive(false);
        KestoAnalytics& hub = object.AddComponent<KestoAnalytics>();
        hub.parameters = std::move(saved);
        object.SetActive(true);
        return hub;
    }
};

TEST_F(AnalyticsHub, BuildsOneIntegrationPerKindRestoredFromItsSettingsAndInitializesThem) {
    KestoAnalytics& hub = Hub({{"Test.Segments", "restored"}, {"Other.Kind", "ignored"}});
    ASSERT_EQ(hub.integrations.size(), 2u) << "a kind that gives no integration is left out";
    EXPECT_EQ(hub.integrations[0]->GetName(), "bare");
    EXPECT_EQ(hub.integrations[1]->GetName(), "segments");
    EXPECT_EQ(heard(), std::vector<std::string>{"bare: initialized"});

    heard().clear();
    KestoAnalytics::Event("Show Page", std::vector<std::string>{"Page Name:Field"});
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"bare: Show Page", "segments[restored]: Show Page Page Name=Field"}));
}

TEST_F(AnalyticsHub, EveryEventShapeReachesEachIntegrationInListOrder) {
    Hub();
    heard().clear();
    KestoAnalytics::Event("Share Button Press");
    KestoAnalytics::Event("Score", 12.5f);
    KestoAnalytics::Event("Seg", Segmentation{{"a", "1"}});
    KestoAnalytics::Event("IAP Purchased", 0.99f,
                          std::vector<std::string>{"PurchaseID:coins", "Price:$0.99"});
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"bare: Share Button Press", "segments: Share Button Press",
                                        "bare: Score", "segments: Score", "bare: Seg",
                                        "segments[default]: Seg a=1", "bare: IAP Purchased",
                                        "segments[default]: IAP Purchased Price=$0.99 PurchaseID=coins"}));
}

TEST_F(AnalyticsHub, NothingIsForwardedWhileLoggingIsOffOrWithNoHub) {
    KestoAnalytics& hub = Hub();
    heard().clear();
    hub.log_ = false;
    KestoAnalytics::Event("Rate It", std::vector<std::string>{"Result:5"});
    EXPECT_TRUE(heard().empty());
    hub.log_ = true;
    engine.world().Destroy(hub.gameObject());
    Frames(1);
    KestoAnalytics::Event("Rate It");
    SendKitEvent("Show Page", {"Page Name:Field"});
    EXPECT_TRUE(heard().empty());
}

TEST_F(AnalyticsHub, KitEventsGoThroughTheHub) {
    Hub();
    heard().clear();
    SendKitEvent("Show Page", {"Page Name:Field"});
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"bare: Show Page", "segments[default]: Show Page Page Name=Field"}));
}

TEST(KeysToSementation, SplitsEachKeyAtItsFirstColon) {
    const Segmentation got = IAnalyticsIntegration::KeysToSementation(
        {"Level Number:5", "Time:12:30", "Bare", "Level Number:6", "Empty:"});
    EXPECT_EQ(got, (Segmentation{{"Level Number", "5"}, {"Time", "12:30"}, {"Bare", ""}, {"Empty", ""}}));
}

} // namespace

namespace {

TEST_F(AnalyticsHub, ErrorLinesOfEveryThreadReachTheIntegrationsOnTheNextFrame) {
    testing_support::LogCapture log;
    KestoAnalytics::applicationVersion = "2.1.0";
    Hub();
    heard().clear();
    engine::Log::Error("board {} broken", 3);
    engine::Log::Warning("only a warning");
    std::thread worker([] { engine::Log::Error("network time failed"); });
    worker.join();
    engine::Log::Info("only news");
    EXPECT_TRUE(heard().empty()) << "lines wait for the main thread's next frame";
    Frames(1);
    EXPECT_EQ(heard(),
              (std::vector<std::string>{
                  "bare: Error",
                  "segments[default]: Error Condition=board 3 broken Stack Trace= Version=2.1.0",
                  "bare: Error",
                  "segments[default]: Error Condition=network time failed Stack Trace= Version=2.1.0",
              }));
    // A second hub alive alongside the first does not send the lines twice.
    engine.world().CreateObject("second").AddComponent<KestoAnalytics>();
    heard().clear();
    engine::Log::Error("once");
    Frames(1);
    EXPECT_EQ(heard().size(), 2u) << testing::PrintToString(heard());
    KestoAnalytics::applicationVersion.clear();
}

} // namespace
