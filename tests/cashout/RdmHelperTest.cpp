// The cash-out flag and the rewarded-video gateway over the real ad manager, a scripted ad SDK, the
// real popup shell and the SDK's real ledger in a temporary folder.

#include "cashout/RdmHelper.h"
#include "ads/AdManager.h"
#include "app/InitScript.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/Popup.h"
#include "app/popups/Toast.h"
#include "app/sound/SoundManager.h"
#include "core/events/GameEvents.h"
#include "engine/GameObject.h"
#include "platform/AnalyticsService.h"
#include "rdm/RdmSdkFixture.h"
#include "support/JsonLines.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace Quorvin;
namespace GameCore = Tessal::GameCore;
using Outcome = ScriptedSimpleSDK::Outcome;

namespace {

class RdmFlagChanges : public GameCore::EventListener<GameCore::RdmStatusChangedEvent> {
public:
    RdmFlagChanges() { GameCore::EventManager::AddListener<GameCore::RdmStatusChangedEvent>(this); }
    ~RdmFlagChanges() override {
        GameCore::EventManager::RemoveListener<GameCore::RdmStatusChangedEvent>(this);
    }
    void OnEvent(GameCore::RdmStatusChangedEvent) override { ++count; }
    int count = 0;
};

struct RdmFlagCase {
    std::string name;
    RdmNS::RdmStatus status;
    enum class Root { None, Allows, Disables } root;
    bool enabled;
};
void PrintTo(const RdmFlagCase& c, std::ostream* os) {
    *os << c.name;
}

class RdmHelperFlag : public testing::TestWithParam<RdmFlagCase> {
protected:
    void SetUp() override { RdmHelper::isRdmEnabled = false; }
    void TearDown() override {
        RdmNS::RdmSdk::rdmStatus = RdmNS::RdmStatus::NOT_INIT;
        RdmHelper::isRdmEnabled = false;
    }
    testing_support::TempDir dir{"rdm-flag"};
    rdm_testing::SdkLaunch launch{dir.Path()};
};

} // namespace

TEST_P(RdmHelperFlag, IsOnExactlyWhenTheServiceIsOpenAndTheRootAllowsItAndAnnouncesAChangeOnce) {
    const RdmFlagCase& c = GetParam();
    if (c.root != RdmFlagCase::Root::None) {
        InitScript& root = launch.engine().world().CreateObject("root").AddComponent<InitScript>();
        ASSERT_EQ(InitScript::instance(), &root);
        root.disableRdm = c.root == RdmFlagCase::Root::Disables;
    }
    RdmFlagChanges changes;
    RdmNS::RdmSdk::rdmStatus = c.status;
    RdmHelper::reInit();
    EXPECT_EQ(RdmHelper::isRdmEnabled, c.enabled);
    EXPECT_EQ(changes.count, c.enabled ? 1 : 0) << "the flag starts off: only turning it on is a change";
    RdmHelper::reInit();
    EXPECT_EQ(changes.count, c.enabled ? 1 : 0) << "the same value again is no change";
    RdmNS::RdmSdk::rdmStatus = RdmNS::RdmStatus::RDM_CLOSE;
    RdmHelper::reInit();
    EXPECT_FALSE(RdmHelper::isRdmEnabled);
    EXPECT_EQ(changes.count, c.enabled ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RdmHelperFlag,
    testing::Values(
        RdmFlagCase{"OpenWithoutRoot", RdmNS::RdmStatus::RDM_OPEN, RdmFlagCase::Root::None, true},
        RdmFlagCase{"OpenRootAllows", RdmNS::RdmStatus::RDM_OPEN, RdmFlagCase::Root::Allows, true},
        RdmFlagCase{"OpenRootDisables", RdmNS::RdmStatus::RDM_OPEN, RdmFlagCase::Root::Disables, false},
        RdmFlagCase{"Closed", RdmNS::RdmStatus::RDM_CLOSE, RdmFlagCase::Root::None, false},
        RdmFlagCase{"StillStarting", RdmNS::RdmStatus::INITING, RdmFlagCase::Root::Allows, false},
        RdmFlagCase{"NeverStarted", RdmNS::RdmStatus::NOT_INIT, RdmFlagCase::Root::None, false}),
    testing_support::ByName());

namespace {

class RdmGateway : public testing::Test {
protected:
    void SetUp() override {
        InitScript::analyticsAvailable = true;
        SoundManager::Create(launch.engine().world());
        CanvasGlobal::Create(launch.engine().world());
        launch.MakeSdk();
        AdManager::instance(launch.engine());
        launch.engine().RunFor(AdManager::kSetUpDelay + 0.05);
        RdmHelper::isRdmEnabled = true;
    }
    void TearDown() override {
        InitScript::analyticsAvailable = false;
        RdmHelper::isRdmEnabled = false;
    }

    void Ask(std::string_view itemId = "delivery_watch_ad") {
        RdmHelper::showRewardedVideoValidated(
            launch.engine(), itemId, [this] { ++successes; }, [this] { ++failures; });
    }
    // The ad on screen ends as scripted; the manager acts on it a frame later.
    void FinishAd() {
        launch.ads->FinishShownAd();
        launch.engine().RunFor(AdManager::kLateRewardGrace + 0.1);
    }
    Popup* Blocker() {
        CanvasGlobal* canvas = CanvasGlobal::instance();
        auto found = canvas->GOCache.find("PopupLoadingBlocker");
        if (found == canvas->GOCache.end() || !found->second || !found->second->activeInHierarchy())
            return nullptr;
        return found->second->GetComponent<Popup>();
    }
    std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (const auto& line : testing_support::ReadJsonLines(dir.Path() / AnalyticsService::kFileName)) {
            const std::string name = line["name"].get<std::string>();
            if (name == "show_ad") continue;
            out.push_back(name + " " + line["params"].value("item_id", ""));
        }
        return out;
    }
    int Counter() { return RdmNS::RdmApi::GetShowAdNumber(); }

    testing_support::TempDir dir{"rdm-gateway"};
    rdm_testing::SdkLaunch launch{dir.Path()};
    int successes = 0, failures = 0;
};

} // namespace

TEST_F(RdmGateway, AWatchedVideoCountsFlushedThenPaysThenReportsOnce) {
    int counterSeenBySuccess = -1;
    RdmHelper::showRewardedVideoValidated(
        launch.engine(), "card_reward", [&] { counterSeenBySuccess = Counter(); }, [&] { ++failures; });
    EXPECT_EQ(Blocker(), nullptr) << "a ready video plays at once";
    EXPECT_EQ(launch.ads->shownRewards.size(), 1u);
    FinishAd();
    EXPECT_EQ(counterSeenBySuccess, 1) << "counted before the success action";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"request_watch_rewarded_ad card_reward",
                                                     "watch_rewarded_ad_success card_reward"}));
    // Flushed with the change: another launch of the folder reads it.
    rdm_testing::SdkLaunch again(dir.Path());
    EXPECT_EQ(RdmNS::RdmAchievementManager(again.engine().prefs()).GetShowAdNumber(), 1);
}

TEST_F(RdmGateway, AVideoNotCompletedFailsAndCountsNothingAndAVideoWithCashOutOffPaysUncounted) {
    launch.ads->rewardOutcome = Outcome::ClosedEarly;
    Ask();
    FinishAd();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Counter(), 0);

    launch.ads->rewardOutcome = Outcome::Watched;
    RdmHelper::isRdmEnabled = false;
    Ask("coin_free");
    FinishAd();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Counter(), 0) << "the counter serves the cash-out only";
    EXPECT_EQ(failures, 1);
}

TEST_F(RdmGateway, AVideoNotReadyIsWaitedForBehindTheBlockerThenPlayed) {
    launch.ads->rewardReady = false;
    Ask();
    ASSERT_NE(Blocker(), nullptr) << "the wait is shown";
    launch.engine().RunFor(RdmHelper::kVideoWaitSeconds - 0.5);
    launch.ads->rewardReady = true; // loaded meanwhile: still only played when the wait ends
    EXPECT_TRUE(launch.ads->shownRewards.empty());
    launch.engine().RunFor(1);
    EXPECT_EQ(launch.ads->shownRewards.size(), 1u);
    launch.engine().RunFor(1);
    EXPECT_EQ(Blocker(), nullptr);
    FinishAd();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Counter(), 1);
}

TEST_F(RdmGateway, NoVideoAfterTheWaitRunsTheFailureOnceWithTheToast) {
    launch.ads->rewardReady = false;
    Ask();
    launch.engine().RunFor(RdmHelper::kVideoWaitSeconds + 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Blocker(), nullptr);
    EXPECT_TRUE(launch.ads->shownRewards.empty());
    ASSERT_TRUE(CanvasGlobal::instance()->toast);
    EXPECT_TRUE(CanvasGlobal::instance()->toast->showing());
    launch.engine().RunFor(10);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"request_watch_rewarded_ad delivery_watch_ad"});
}

TEST_F(RdmGateway, ClosingTheBlockerGivesTheVideoUpOnceAndNothingPlaysLater) {
    launch.ads->rewardReady = false;
    Ask();
    Popup* blocker = Blocker();
    ASSERT_NE(blocker, nullptr);
    launch.engine().RunFor(1);
    launch.ads->rewardReady = true;
    blocker->onBackPress();
    launch.engine().RunFor(RdmHelper::kVideoWaitSeconds + 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(launch.ads->shownRewards.empty());

    // The blocker is reused: a later request's wait is its own.
    launch.ads->rewardReady = false;
    Ask();
    launch.engine().RunFor(RdmHelper::kVideoWaitSeconds + 1);
    EXPECT_EQ(failures, 2);
}
