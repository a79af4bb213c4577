#include "app/GameApp.h"

#include "RewardServer.h"
#include "app/AdPreview.h"
#include "app/AutoPlayBoosters.h"
#include "app/AutoPlayCards.h"
#include "app/AutoPlayNextLevel.h"
#include "app/DevClock.h"
#include "app/DevScript.h"
#include "app/GameScenes.h"
#include "app/SceneHelper.h"
#include "app/StoreSetup.h"
#include "app/cash/CashOutRun.h"
#include "app/god/GizaProgressMeta.h"
#include "app/labels/DinaLabel.h"
#include "app/labels/Localization.h"
#include "app/level/KitBoosterStock.h"
#include "app/popups/ILvShopCoin.h"
#include "core/base/KitState.h"
#include "core/level/LevelAssistant.h"
#include "core/rules/SwapAutoPlayer.h"
#include "engine/FrameCap.h"
#include "engine/Log.h"
#include "engine/StopSignals.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/net/CurlWebClient.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/PrefStores.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshots.h"
#include "engine/sdl/SdlBackend.h"
#include "meta/ProfileAssistant.h"
#include "meta/TrueTime.h"
#include "platform/DesktopNotifications.h"
#include "platform/DevKillPoint.h"
#include "platform/HouseAdSdk.h"
#include "platform/HouseAdView.h"
#include "platform/Links.h"
#include "platform/SimpleSDK.h"
#include "rdm/RdmSdk.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <iostream>
#include <random>

namespace Quorvin {

// A variable that is set but empty counts as unset. With neither variable usable, the data goes
// into .lotusgem under the current directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lotusgem";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lotusgem";
    return std::filesystem::current_path() / ".lotusgem";
}

namespace {

// A headless run without --frames stops by itself after ten seconds of game.
constexpr int64_t kDefaultHeadlessFrames = 600;
constexpr double kWindowFramesPerSecond = 60;

std::filesystem::path ResourceDir(const CommandLine& o) {
    if (o.resourceDir) return *o.resourceDir;
    std::error_code ec;
    // With the error code argument a failed read gives an empty path instead of throwing.
    return engine::Resources::Locate(std::filesystem::read_symlink("/proc/self/exe", ec));
}

uint32_t Seed(const CommandLine& o) {
    // Tests whether a seed was given, not its value, so an explicit seed of 0 is kept.
    return o.seed ? *o.seed : std::random_device{}();
}

// --temp-profile: a fresh folder of this run's own, removed when the game ends.
std::filesystem::path TemporaryProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lotusgem-profile-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error(fmt::format("cannot make a temporary profile: {}", std::strerror(errno)));
    engine::Log::Info("playing on a fresh temporary profile in {}; it is removed at the end", pattern);
    return pattern;
}

// The log level is set before anything is logged, the temporary profile's line included.
CommandLine WithLogLevel(CommandLine options) {
    engine::Log::SetLevel(options.logLevel);
    return options;
}

// The documents the game's prototypes are read from. One that is missing only shows later, as
// names no prototype has; it is named at the start instead.
constexpr std::array kContentDocuments{"Bombs.xml", "Chips.xml", "Effects.xml", "Field.xml", "Rules.xml"};

void ReportMissingContent(const engine::Resources& resources) {
    for (const char* document : kContentDocuments) {
        const std::filesystem::path file = resources.Path("Content") / document;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            engine::Log::Error("content: {} is missing; the prototypes it holds are not there",
                               file.string());
    }
}

engine::DataFolderLock LockDataFolder(const std::filesystem::path& dir) {
    engine::DataFolderLock lock = engine::DataFolderLock::Take(dir);
    if (lock.state() == engine::DataFolderLock::State::InUse)
        throw DataFolderInUse(
            fmt::format("the data folder {} is in use by another copy of the game. Close that "
                        "copy, or start this one with --temp-profile to play on a fresh "
                        "temporary profile.",
                        dir.string()));
    if (lock.state() == engine::DataFolderLock::State::None)
        engine::Log::Warning(
            "cannot lock the data folder ({}); another copy of the game would not be kept out",
            lock.reason());
    return lock;
}

} // namespace

GameApp::GameApp(CommandLine options)
    : options_(WithLogLevel(std::move(options))), tempProfile_{options_.tempProfile
                                                                   ? TemporaryProfile()
                                                                   : std::filesystem::path()},
      dataDir_(options_.tempProfile ? tempProfile_.path
               : options_.dataDir   ? std::filesystem::path(*options_.dataDir)
                                    : DefaultDataDir()),
      lock_(LockDataFolder(dataDir_)) {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{Seed(options_), ResourceDir(options_), dataDir_});
    engine_->time().timeScale = options_.timeScale;
    // Every launch starts from the first god; only a level change within the run moves it on.
    GizaProgressMeta::godIndex = 0;
    auto stores = engine::OpenPrefStores(dataDir_);
    engine_->SetStores(std::move(stores.plain), std::move(stores.secure));
    // The level to play is the stored current level, as the game itself moves from one to the next.
    if (options_.level)
        engine_->prefs().SetInt(Tessal::GameCore::LevelAssistant::kTestLevelKey, *options_.level);
    InstallServices();
    OpenBackend();
    RegisterScenes();
}

void GameApp::OpenBackend() {
    if (options_.headless) {
        engine::HeadlessOptions picture;
        if (options_.size) std::tie(picture.width, picture.height) = *options_.size;
        backend_ = std::make_unique<engine::HeadlessBackend>(*engine_, picture);
    } else {
        engine::WindowOptions window;
        if (options_.size) std::tie(window.width, window.height) = *options_.size;
        // No display is no reason to crash: say how to run without one.
        try {
            backend_ = std::make_unique<engine::SdlBackend>(*engine_, window);
        } catch (const std::exception& e) {
            const std::string why = e.what();
            if (why.find("--headless") != std::string::npos) throw;
            throw std::runtime_error(why + " (no display? try --headless)");
        }
    }
    const int64_t last = options_.frames.value_or(options_.headless ? kDefaultHeadlessFrames : 0) - 1;
    std::vector<engine::ScreenshotAt> shots;
    for (const ScreenshotRequest& r : options_.screenshots)
        shots.push_back({r.file, r.atFrame >= 0 ? r.atFrame : std::max<int64_t>(last, 0)});
    engine::ScheduleScreenshots(*engine_, shots);
    engine_->Service<engine::Graphics>().drawEveryFrame = !options_.noDraw;
}

GameApp::RemovedAtEnd::~RemovedAtEnd() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

GameApp::~GameApp() {
    Localization::uninstall();
    uninstallKitBoosterStock();
    SimpleSDK::Install(nullptr);
    DesktopStore::Install(nullptr); // it writes to the engine's secure store
    ILvShopCoinFree::uninstall();
    DevKillPoint::Disarm();
    DevClock::uninstall();
    LocalNotifications::Install(nullptr); // it writes to the engine's plain store
    backend_.reset();                     // the back end draws for the engine, so it goes first
    engine_.reset();
    // The level that was running goes with its scene: nothing of it is left for a next game.
    Tessal::GameCore::ResetKitState(Tessal::GameCore::KitReset::SceneLoad);
}

void GameApp::InstallServices() {
    HouseAdSettings ads;
    ads.autoClose = options_.headless; // nobody is there to press close
    if (options_.devCashOutRun) {
        // The scripted run watches a few hundred videos: short ones, loaded at once.
        ads.rewardSeconds = 0.2;
        ads.rewardLoadTime = 0.1;
    }
    ads_ = std::make_shared<HouseAdSdk>(ads, MachineStaticInfo(dataDir_));
    SimpleSDK::Install(ads_);
    // The game's texts and the words its live labels show.
    Localization::install(*engine_);
    installKitBoosterStock();
    DinaLabel::registerGameWords(*engine_);
    // Nobody sits at a headless run to see a browser open.
    Links::install(options_.headless ? Links::Opener(Links::logOpener) : Links::Opener(Links::systemOpener));
    HouseAdView::Create(engine_->world(), ads_);
    // Its orders left from a last run are credited once the start-up has read the balances.
    installStore(*engine_, kBuildStoreMode);
    ILvShopCoinFree::useAdManager(*engine_);
    if (options_.devKillAt) DevKillPoint::Arm(*options_.devKillAt);
    engine_->AddPhaseHook(engine::FramePhase::Input,
                          [ads = ads_](engine::Engine& e) { ads->Tick(e.time().unscaledDeltaTime); });
    auto notifications =
        std::make_shared<DesktopNotifications>(engine_->prefs(), ShowFreedesktopNotification);
    LocalNotifications::Install(notifications);
    engine_->AddPhaseHook(engine::FramePhase::Input, [notifications](engine::Engine& e) {
        notifications->Tick(engine::DateTime::UtcNow(), e.paused());
    });
    ReportMissingContent(engine_->resources());
    ConnectRewardServer();
    TrueTime::ntpServers = options_.ntpServers;
    ProfileAssistant::LoadSettings(engine_->resources());
    if (options_.refillMinutes) ProfileAssistant::refilling_time = *options_.refillMinutes;
}

void GameApp::ConnectRewardServer() {
    // The client's "rdm:" lines follow the ad kit's debug switch; a debug log turns it on.
    if (options_.logLevel == engine::LogLevel::Debug) SimpleSDKBase::debug = true;
    RdmNS::RdmSettings settings = RdmNS::RdmSettings::Load(engine_->resources().root());
    // Before the embedded server starts: it reads the same developer clock.
    if (options_.devClockHours || options_.devCashOutRun)
        DevClock::install(std::chrono::hours(options_.devClockHours.value_or(0)));
    switch (options_.rewardServer) {
    case RewardServerChoice::Off:
        // No web back end: every request fails on the next frame, as with no network.
        engine::Log::Info("reward server off: web requests fail as with no network");
        RdmNS::RdmSdk::Configure(settings);
        return;
    case RewardServerChoice::Address:
        settings.baseAddress = options_.rewardServerAddress;
        break;
    case RewardServerChoice::Embedded:
        if (auto address = StartEmbeddedRewardServer(settings)) settings.baseAddress = *address;
        break;
    }
    engine::Log::Info("reward server at {}", settings.baseAddress);
    RdmNS::RdmSdk::Configure(settings);
    engine_->Service<engine::WebService>().Install(std::make_shared<engine::CurlWebClient>());
}

std::optional<std::string> GameApp::StartEmbeddedRewardServer(const RdmNS::RdmSettings& settings) {
    if (!settings.sharedKey) return std::nullopt; // logged by the settings
    std::string problem;
    auto scenario =
        rewardserver::LoadScenario(rewardserver::ScenarioFileIn(engine_->resources().root()), &problem);
    if (!scenario) {
        engine::Log::Error("the embedded reward server has no scenario: {}", problem);
        return std::nullopt;
    }
    // Its orders stay with the player's data, as the ledger that sent them does.
    const std::filesystem::path orders = dataDir_ / "reward-server.sqlite";
    try {
        rewardServer_ = std::make_unique<rewardserver::RewardServer>(rewardserver::RewardServerSetup{
            *settings.sharedKey, std::move(*scenario), orders,
            DevClock::installed() ? rewardserver::Clock(DevClock::serverMilliseconds)
                                  : rewardserver::Clock()});
    } catch (const std::exception& e) {
        engine::Log::Error("the embedded reward server cannot open {}: {}", orders.string(), e.what());
        return std::nullopt;
    }
    if (!rewardServer_->Start(0, &problem)) {
        engine::Log::Error("the embedded reward server cannot start: {}", problem);
        rewardServer_.reset();
        return std::nullopt;
    }
    return rewardServer_->BaseUrl();
}

void GameApp::RegisterScenes() {
    RegisterGameScenes(*engine_);
    if (options_.showAd) {
        engine::GameObject& preview = engine_->world().CreateObject("AdPreview");
        engine_->world().DontDestroyOnLoad(preview);
        preview.AddComponent<AdPreview>().format = *options_.showAd;
    }
    if (options_.autoplay) {
        // The bot outlives the scenes and prints its figures when the game quits.
        engine::GameObject& bot = engine_->world().CreateObject("AutoPlayer");
        engine_->world().DontDestroyOnLoad(bot);
        auto& player = bot.AddComponent<Tessal::GameCore::SwapAutoPlayer>();
        bot.AddComponent<AutoPlayNextLevel>().player = player.Self<Tessal::GameCore::SwapAutoPlayer>();
        bot.AddComponent<AutoPlayCards>();
        // Now and then it buys a glove, tornado or firework, so long runs cover them too.
        bot.AddComponent<AutoPlayBoosters>();
    }
    if (!options_.devScript.empty()) DevScript::Create(engine_->world(), options_.devScript);
    if (options_.devCashOutRun) CashOutRun::Create(engine_->world()).quitWhenDone = options_.headless;
    engine_->scenes().LoadScene(SceneHelper::SN_LOADING);
}

int GameApp::Run() {
    using Clock = std::chrono::steady_clock;
    const int64_t limit = options_.frames.value_or(options_.headless ? kDefaultHeadlessFrames : -1);
    auto last = Clock::now();
    // The window shows at most 60 frames a second, vsync or not; headless runs as fast as it can.
    engine::FrameCap cap(kWindowFramesPerSecond);
    for (int64_t frame = 0; limit < 0 || frame < limit; ++frame) {
        if (engine_->quitRequested() || engine::StopSignalled()) break;
        if (options_.headless) {
            engine_->StepFixed();
        } else {
            auto now = Clock::now();
            engine_->Step(std::chrono::duration<double>(now - last).count());
            last = now;
            cap.Wait();
        }
    }
    engine_->Quit();
    // Whoever asked for pictures relies on them: a missing one fails the run.
    const engine::Graphics& graphics = engine_->Service<engine::Graphics>();
    const size_t missing = graphics.failedScreenshots() + graphics.pendingScreenshots();
    if (missing > 0) {
        engine::Log::Error("{} of the {} screenshots asked for were not written", missing,
                           options_.screenshots.size());
        return 1;
    }
    return 0;
}

int DumpPrefsCommand(const CommandLine& options) {
    std::filesystem::path dir = options.dataDir ? std::filesystem::path(*options.dataDir) : DefaultDataDir();
    // Reading only: a dump never changes the folder, and may run beside the game.
    auto stores = engine::OpenPrefStores(dir, engine::PrefAccess::ReadOnly);
    engine::DumpPrefs(*stores.plain, *stores.secure, std::cout);
    return 0;
}

} // namespace Quorvin
