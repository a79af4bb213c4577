#include "app/InitScript.h"

#include "ads/AdManager.h"
#include "app/Device.h"
#include "app/GameSetting.h"
#include "app/PlayTimeCheckpoint.h"
#include "app/ProductInfo.h"
#include "app/StoreSetup.h"
#include "app/TransitionCover.h"
#include "app/god/MissionTasks.h"
#include "app/level/BoosterPanelMeta.h"
#include "app/popups/CanvasGlobal.h"
#include "app/sound/SoundManager.h"
#include "cashout/CashLedger.h"
#include "cashout/CashOutOrders.h"
#include "cashout/LocationHelper.h"
#include "cashout/RdmHelper.h"
#include "cashout/ServerTimeHelper.h"
#include "core/base/KestoAnalytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "meta/CoinHelper.h"
#include "meta/IAPHelper.h"
#include "meta/LocalDay.h"
#include "meta/MissionHelper.h"
#include "meta/RatingHelper.h"
#include "platform/AnalyticsService.h"
#include "platform/SimpleSDK.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSdk.h"

#include <ctime>

namespace Quorvin {

namespace {
// Room the start-up asks of the tweening engine; more still works, it only grows.
constexpr size_t kTweenCapacity = 300;
constexpr size_t kSequenceCapacity = 100;

// The mission counts in this run's secure store; the level screen's features report through
// MissionTasks and the booster panel's hook.
void BindMission(engine::PrefStore& secure) {
    MissionHelper::bind(&secure);
    MissionTasks::install(
        [](MissionType type, int amount) { MissionHelper::increaseTaskProgress(type, amount); });
    BoosterPanelMeta::advanceMission = [](std::string_view task) {
        if (std::optional<MissionType> type = MissionTypeFromName(task))
            MissionTasks::increaseTaskProgress(*type, 1);
    };
}

void UnbindMission(engine::PrefStore& secure) {
    if (MissionHelper::store() != &secure) return;
    MissionHelper::bind(nullptr);
    MissionTasks::install(nullptr);
    BoosterPanelMeta::advanceMission = nullptr;
}
} // namespace

void InitScript::Awake() {
    if (InitScript* other = instance(); other && other != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = Self<InitScript>();
    PlayTimeCheckpoint::reset();
    BindMission(engine().securePrefs());
    world().DontDestroyOnLoad(gameObject());
    Boot();
}

void InitScript::OnDestroy() {
    if (instance() == this) {
        instance_.Reset();
        UnbindMission(engine().securePrefs());
    }
}

// Services not built yet are marked "seam:" below; each is wired when its feature lands.
void InitScript::Boot() {
    // Frame rate and multi-touch: the window's loop is capped at 60 frames a second (GameApp::Run)
    // and the desktop has one pointer.
    Device::init(1080, 1920); // seam: the window's real size once the presentation layer reports it
    AdManager::instance(engine()).startupInit();
    // seam: GameProgress.init()
    CoinHelper::initCoins(engine().securePrefs());
    GameSetting::init(engine().prefs(), engine().random());
    IAPHelper::init(engine().securePrefs());
    // What the store was paid for but never credited (the game died in between) counts now, on
    // top of the balance just read.
    deliverPendingPurchases();
    RatingHelper::init(engine().prefs());
    engine::Tweens::Of(engine()).SetCapacity(kTweenCapacity, kSequenceCapacity);
    // Keeping the screen awake is the window back end's job.
    // The run's global canvas (popups, toast, back key, the transition cover) and its sounds.
    CanvasGlobal& canvas =
        CanvasGlobal::instance() ? *CanvasGlobal::instance() : CanvasGlobal::Create(world());
    cover_ = canvas.groupSceneTransition;
    if (!SoundManager::instance()) SoundManager::Create(world());
    Tessal::GameCore::KestoAnalytics::applicationVersion = ProductInfo::of(engine()).version;
    // The redemption SDK's object, kept across scene loads; it counts this start and reads the
    // server clock as it is made. It opens once attribution has arrived (Start).
    if (!RdmNS::RdmSdk::instance) {
        RdmNS::RdmSdk& sdk = world().CreateObject("RdmSdk").AddComponent<RdmNS::RdmSdk>();
        // Before any cash can move: the balances are checked against the cash journal, which
        // from now on hears of every change first.
        if (sdk.achievementManager) {
            CashLedger::attach(*sdk.achievementManager, engine().securePrefs(), engine().prefs());
            // Then the orders a crash left on their way, which the journal tells apart.
            CashOutOrders::attach(sdk, engine().securePrefs());
        }
    }
    StartRoutine(AnalyticsRoutine(), "analytics");
    booted_ = true;
}

engine::Routine InitScript::AnalyticsRoutine() {
    co_await engine::WaitForSeconds(0.1);
    const AnalyticsStatus status = engine().Service<AnalyticsService>().CheckDependencies();
    if (status != AnalyticsStatus::Available) {
        engine::Log::Error("Could not resolve all analytics dependencies: {}", ToString(status));
        co_return;
    }
    analyticsAvailable = true;
    LocationHelper::detectCountry(engine());
}

void InitScript::Start() {
    engine::Ref<InitScript> self = Self<InitScript>();
    SimpleSDK::SetAttributionInfoListener([self](const AttributionInfo& info) {
        if (self) self->OnAttribution(info.network);
    });
    // The clock read runs on this root, which lives for the whole run; no failure action: the
    // next getServerTime (the cash-out list asks too) tries again.
    ServerTimeHelper::setRequest([self](std::function<void(int)> onSuccess) {
        if (self) RdmNS::RdmApi::GetTimestampFromNetwork(*self, std::move(onSuccess), nullptr);
    });
    ServerTimeHelper::getServerTime(engine().securePrefs());
}

void InitScript::OnAttribution(const std::string& network) {
    attributionReceived_ = true;
    engine::Log::Info("attribution received, channel {}", network);
    const StaticInfo device = SimpleSDK::GetStaticInfo();
    RdmNS::InitInfo info;
    info.gameId = device.gameName;
    info.system = RdmNS::RdmBase::GetSystem();
    info.idfa = device.idfa;
    info.appVersion = device.appVersion;
    info.deviceId = device.deviceid;
    info.channel = network;
    info.packageName = device.pn;
    // The answer may come after this root is gone: then the status alone decides.
    engine::Ref<InitScript> self = Self<InitScript>();
    RdmNS::RdmApi::Init(
        std::move(info),
        [self](const RdmNS::RdmConfig&) {
            if (self) return self->RdmInitSuccess("");
            engine::Log::Info("init the rmd success");
            RdmHelper::reInit();
        },
        [self](const std::string& message) {
            if (self) return self->RdmInitFail(message);
            engine::Log::Info("init the rmd fail: {}", message);
            RdmHelper::reInit();
        });
}

void InitScript::RdmInitSuccess(const std::string&) {
    engine::Log::Info("init the rmd success");
    EnableRedemptionFromStatus();
}

void InitScript::RdmInitFail(const std::string& message) {
    engine::Log::Info("init the rmd fail: {}", message);
    EnableRedemptionFromStatus();
}

void InitScript::EnableRedemptionFromStatus() {
    RdmHelper::reInit();
}

void InitScript::OnEnable() {
    Tessal::GameCore::EventManager::AddListener<Tessal::GameCore::PurchaseSuccessEvent>(this);
}

void InitScript::OnDisable() {
    Tessal::GameCore::EventManager::RemoveListener<Tessal::GameCore::PurchaseSuccessEvent>(this);
}

void InitScript::OnEvent(Tessal::GameCore::PurchaseSuccessEvent e) {
    if (e.pid == IAPHelper::PID_NO_ADS) IAPHelper::setPurchasedNoAds(engine().securePrefs());
}

void InitScript::OnApplicationPause(bool paused) {
    // Checkpointed here too: a game killed in the background never reaches its quit.
    if (paused)
        PlayTimeCheckpoint::pause(engine().securePrefs(), DeviceLocalNow(), engine().WallSecondsSinceStart());
    else
        PlayTimeCheckpoint::resume(engine().WallSecondsSinceStart());
}

void InitScript::OnApplicationQuit() {
    PlayTimeCheckpoint::record(engine().securePrefs(), DeviceLocalNow(), engine().WallSecondsSinceStart());
}

} // namespace Quorvin
