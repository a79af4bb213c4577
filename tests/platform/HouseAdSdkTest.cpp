/*
 * Drives the simulated ad SDK on a hand-turned clock and checks which listener calls come out, and
 * in what order. The fixture holds settings, a Recorder and the SDK; a test edits the settings,
 * calls Make, then alternates Advance with show and close calls and compares the recorded events.
 * A second group points MachineStaticInfo at temporary folders to check the stored device id, its
 * file modes and how it recovers when something else lies in the file's place. The last test
 * installs a scripted back end behind the static SimpleSDK calls and takes it out again at the
 * end.
 */
#include "platform/HouseAdSdk.h"
#include "platform/ScriptedSimpleSDK.h"

#include "support/Deadline.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Records every notification, in order.
struct Recorder : IInterstitialAdListener, IRewardedVideoAdListener, IBannerAdListener {
    std::vector<std::string> events;
    void OnInterstitialShowStart(const std::string&) override { events.push_back("i-start"); }
    void OnInterstitialClosed(const std::string&) override { events.push_back("i-closed"); }
    void OnRewardedVideoShowStart(const std::string&) override { events.push_back("r-start"); }
    void OnRewardedVideoPlayFailed(const std::string&, int, const std::string&) override {
        events.push_back("r-failed");
    }
    void OnRewardedVideoClosed(const std::string&) override { events.push_back("r-closed"); }
    void OnRewardEarned(const std::string&) override { events.push_back("r-earned"); }
    void OnBannerImpression(const std::string&) override { events.push_back("b-impression"); }
};

// Steps the clock in frames of 1/60 second, as a game loop would, so timers run across many small
// ticks and not one large jump. The sum of the steps is inexact, so tests that wait for a load or
// a reward add a margin such as 0.1 second and do not rely on the exact frame.
void Advance(HouseAdSdk& sdk, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60)
        sdk.Tick(1.0 / 60);
}

class HouseAds : public ::testing::Test {
protected:
    HouseAdSettings settings;
    // The only strong reference to the recorder once a test runs: resetting it destroys the
    // recorder even though the SDK was given it three times.
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    std::unique_ptr<HouseAdSdk> sdk;
    // Builds the SDK from the settings as they stand now, so a test changes them before this call.
    // Until then sdk is null and must not be used.
    void Make() {
        sdk = std::make_unique<HouseAdSdk>(settings, StaticInfo{});
        sdk->SetInterstitialListener(rec);
        sdk->SetRewardedVideoListener(rec);
        sdk->SetBannerListener(rec);
    }
};

} // namespace

TEST_F(HouseAds, AttributionArrivesOnceAfterItsDelayWithTheConfiguredNetwork) {
    settings.network = "campaign-x";
    Make();
    int calls = 0;
    std::string network;
    sdk->SetAttributionInfoListener([&](const AttributionInfo& a) {
        ++calls;
        network = a.network;
    });
    // The two waits bracket the delay: nothing by 1 second, exactly one call by 3 seconds. A
    // second call within that time would also fail the count.
    Advance(*sdk, 1.0);
    EXPECT_EQ(calls, 0);
    Advance(*sdk, 2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(network, "campaign-x");
}

TEST_F(HouseAds, AdsLoadOnTheirOwnAndReloadAfterAShow) {
    Make();
    EXPECT_FALSE(sdk->HasInterstitial());
    Advance(*sdk, settings.interstitialLoadTime + 0.1);
    ASSERT_TRUE(sdk->HasInterstitial());
    sdk->ShowInterstitial("test");
    ASSERT_TRUE(sdk->showing());
    // Showing uses up the loaded advert at once, and closing does not bring it back; another load
    // has to run its time before HasInterstitial is true again.
    EXPECT_FALSE(sdk->HasInterstitial());
    sdk->CloseShownAd();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"i-start", "i-closed"}));
    EXPECT_FALSE(sdk->HasInterstitial());
    Advance(*sdk, settings.interstitialLoadTime + 0.1);
    EXPECT_TRUE(sdk->HasInterstitial());
}

// Each row: seconds watched before close, the notifications expected after the start.
struct RewardCase {
    const char* name;
    double watched;
    std::vector<std::string> expected;
};
// Joins the fixture's Make and recorder with a parameter, so each row runs against an SDK of its
// own.
class RewardOutcomes : public HouseAds, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardOutcomes, RewardOnlyWhenWatchedToTheEnd) {
    Make();
    Advance(*sdk, settings.rewardLoadTime + 0.1);
    sdk->ShowReward("test");
    // The watched time alone decides the outcome: 1.0 second falls short of the reward and gives
    // only start and close, while 6.0 seconds reaches it, so r-earned is recorded before r-closed.
    Advance(*sdk, GetParam().watched);
    sdk->CloseShownAd();
    EXPECT_EQ(rec->events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Watch, RewardOutcomes,
                         ::testing::Values(RewardCase{"ClosedEarly", 1.0, {"r-start", "r-closed"}},
                                           RewardCase{
                                               "WatchedToTheEnd", 6.0, {"r-start", "r-earned", "r-closed"}}),
                         testing_support::ByName{});

TEST_F(HouseAds, AutoCloseFinishesARewardedVideoWithItsReward) {
    settings.autoClose = true;
    Make();
    Advance(*sdk, settings.rewardLoadTime + 0.1);
    sdk->ShowReward("test");
    // Nothing here calls CloseShownAd; with autoClose set, the ticks alone must end the video, and
    // the reward must still be reported before the close.
    Advance(*sdk, settings.rewardSeconds + 0.1);
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"r-start", "r-earned", "r-closed"}));
}

TEST_F(HouseAds, ARewardAskedBeforeItLoadedFailsToPlay) {
    Make();
    sdk->ShowReward("test");
    EXPECT_EQ(rec->events, std::vector<std::string>{"r-failed"});
    EXPECT_FALSE(sdk->showing());
}

TEST_F(HouseAds, ADeadListenerIsNotCalled) {
    Make();
    Advance(*sdk, settings.interstitialLoadTime + 0.1);
    sdk->ShowInterstitial("test");
    // The weak pointer shows that the SDK does not keep its listener alive. If it held a strong
    // reference, the recorder would survive the reset and the close below would prove nothing.
    std::weak_ptr<Recorder> watch = rec;
    rec.reset();
    EXPECT_TRUE(watch.expired());
    sdk->CloseShownAd(); // must not touch the freed listener
    EXPECT_FALSE(sdk->showing());
}

TEST_F(HouseAds, BannerReportsOneImpressionPerShow) {
    Make();
    sdk->ShowOrReShowBanner(BannerPosition::Bottom);
    Advance(*sdk, 0.5);
    // The banner is already up, so this repeated call must not count again. Only the show after
    // HideBanner does, which makes two impressions from three calls.
    sdk->ShowOrReShowBanner(BannerPosition::Bottom);
    Advance(*sdk, 0.5);
    sdk->HideBanner();
    sdk->ShowOrReShowBanner(BannerPosition::Bottom);
    Advance(*sdk, 0.1);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"b-impression", "b-impression"}));
}

TEST(MachineInfo, DeviceIdIsStablePerInstallAndPrivate) {
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // folder is removed first because an earlier process with the same id may have left one
    // behind.
    auto dir = std::filesystem::temp_directory_path() / ("house-ads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    StaticInfo a = MachineStaticInfo(dir);
    StaticInfo b = MachineStaticInfo(dir);
    EXPECT_EQ(a.deviceid.size(), 32u);
    EXPECT_EQ(a.deviceid, b.deviceid);
    // The session id is new on each call, while the device id comes back the same because the
    // first call stored it in the folder.
    EXPECT_NE(a.sessionId, b.sessionId);
    EXPECT_EQ(a.platform, "Linux");
    EXPECT_FALSE(a.systemVersion.empty());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "device_id").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove_all(dir);
    EXPECT_NE(MachineStaticInfo(dir).deviceid, a.deviceid); // a new install gets a new id
    std::filesystem::remove_all(dir);
}

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, so
// comparing with the expected text also catches a missing file. It follows symbolic links, so a
// link has to be checked for separately.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One row per thing found where the id file belongs: a new id is made and said so, the game never
// hangs, and nothing outside the file is touched.
struct BadIdFile {
    const char* name;
    // Plants the unwanted thing at file; dir is the folder around it, for rows that need a second
    // file. It is a plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(const std::filesystem::path& file, const std::filesystem::path& dir);
    const char* logged;
    bool idKept; // the new id is written, so the next start has it too
};

const BadIdFile kBadIdFiles[] = {
    {"Empty", [](const std::filesystem::path& f, const std::filesystem::path&) { std::ofstream{f}; },
     "is empty", true},
    {"NotAnId",
     [](const std::filesystem::path& f, const std::filesystem::path&) { std::ofstream{f} << "hello\n"; },
     "holds no id", true},
    {"NamedPipe",
     [](const std::filesystem::path& f, const std::filesystem::path&) {
         // A failed ASSERT leaves only this lambda, not the test that called it, which is why the
         // test checks HasFatalFailure after planting.
         ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
     },
     "named pipe", true},
    {"LinkToAnotherFile",
     [](const std::filesystem::path& f, const std::filesystem::path& d) {
         std::ofstream{d / "victim"} << "precious\n";
         std::filesystem::create_symlink(d / "victim", f);
     },
     "symbolic link", true},
    {"Folder",
     [](const std::filesystem::path& f, const std::filesystem::path&) {
         // The inner folder makes this one non-empty, so it cannot be removed or replaced like a
         // single file. The run still gets an id, but it is not stored, hence idKept is false.
         std::filesystem::create_directories(f / "inside");
     },
     "folder", false},
};

class BadDeviceIdFile : public testing::TestWithParam<BadIdFile> {};

TEST_P(BadDeviceIdFile, GivesANewIdAndSaysWhy) {
    // Opening a named pipe for reading waits until someone opens it for writing, and nobody does
    // here, so this test needs a time limit.
    testing_support::Deadline deadline;
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.Path() / "device_id";
    GetParam().make(file, dir.Path());
    if (HasFatalFailure()) return;

    // Starts capturing after the planting and before the call under test, so the warnings checked
    // below come from MachineStaticInfo.
    testing_support::LogCapture log;
    const StaticInfo info = MachineStaticInfo(dir.Path());
    EXPECT_EQ(info.deviceid.size(), 32u);
    EXPECT_TRUE(log.Contains(GetParam().logged, engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Warning));
    if (GetParam().idKept) {
        EXPECT_EQ(Slurp(file), info.deviceid + "\n");
        // Slurp would read the id through a link just as well, so this check proves that the link
        // itself was replaced by a real file.
        EXPECT_FALSE(std::filesystem::is_symlink(file));
        EXPECT_EQ(MachineStaticInfo(dir.Path()).deviceid, info.deviceid);
    } else {
        EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    }
    // Only the link row makes this file. Writing the id through the link would have overwritten
    // its text.
    if (std::filesystem::exists(dir.Path() / "victim")) {
        EXPECT_EQ(Slurp(dir.Path() / "victim"), "precious\n");
    }
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfTheId, BadDeviceIdFile, testing::ValuesIn(kBadIdFiles),
                         testing_support::ByName{});

TEST(MachineInfo, ANewDataFolderIsOwnerOnlyWhateverTheUmask) {
    testing_support::TempDir dir;
    // With a umask of 0 the system strips no permission bits, so the modes checked below are the
    // ones the code asked for itself. The umask belongs to the whole process, so it is put back
    // before the first ASSERT can leave the test.
    const mode_t previous = ::umask(0);
    MachineStaticInfo(dir.Path() / "new" / "profile");
    ::umask(previous);
    struct stat st {};
    ASSERT_EQ(::stat((dir.Path() / "new" / "profile").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir.Path() / "new" / "profile" / "device_id").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ScriptedSdk, ScriptsReadinessFailureEarlyCloseAndReward) {
    auto sdk = std::make_shared<ScriptedSimpleSDK>();
    auto rec = std::make_shared<Recorder>();
    SimpleSDK::Install(sdk);
    SimpleSDK::SetRewardedVideoListener(rec);
    SimpleSDK::SetInterstitialListener(rec);
    // The outcome is read for each show, so it is set just before the call. FailsToPlay reports
    // its failure without FinishShownAd; the other two start a video that stays up until that
    // call.
    sdk->rewardOutcome = ScriptedSimpleSDK::Outcome::FailsToPlay;
    SimpleSDK::ShowReward("test");
    sdk->rewardOutcome = ScriptedSimpleSDK::Outcome::ClosedEarly;
    SimpleSDK::ShowReward("test");
    sdk->FinishShownAd();
    sdk->rewardOutcome = ScriptedSimpleSDK::Outcome::Watched;
    SimpleSDK::ShowReward("test");
    sdk->FinishShownAd();
    sdk->interstitialReady = false;
    EXPECT_FALSE(SimpleSDK::HasInterstitial());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"r-failed", "r-start", "r-closed", "r-start", "r-earned",
                                                     "r-closed"}));
    // The show that failed to play is counted too, so three requests give three entries.
    EXPECT_EQ(sdk->shownRewards.size(), 3u);
    // The back end is installed for the whole process, so it is removed here to keep it from
    // reaching later tests.
    SimpleSDK::Install(nullptr);
    EXPECT_FALSE(SimpleSDK::HasReward()); // no back end: quiet, nothing loaded
}
