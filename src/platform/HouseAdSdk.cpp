/*
 * Plays the part of an advert SDK on timers alone, and gathers the facts about the machine. Tick
 * drives it all: the load countdowns, the time left on a shown advert, the delayed attribution and
 * the banner impression. Showing an advert sets showing_, which halts both countdowns until
 * CloseShownAd clears it, restarts that format's countdown and tells the listener. Listeners are
 * held weakly, so one that has gone is passed over. MachineStaticInfo stands apart and keeps its
 * device id in the data folder.
 */
#include "platform/HouseAdSdk.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <fmt/format.h>
#include <random>
#include <sys/utsname.h>

// The countdowns read settings_ and not the moved-from parameter, so settings_ must be declared
// before them in the class.
HouseAdSdk::HouseAdSdk(HouseAdSettings settings, StaticInfo info)
    : settings_(std::move(settings)), info_(std::move(info)),
      interstitialLoadLeft_(settings_.interstitialLoadTime), rewardLoadLeft_(settings_.rewardLoadTime) {}

void HouseAdSdk::SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback) {
    attributionListener_ = std::move(callback);
    // Each new listener gets the info, even after an earlier one had it. If the delay has already
    // passed, it is called before this method returns.
    attributionSent_ = false;
    FireAttributionIfDue();
}

void HouseAdSdk::FireAttributionIfDue() {
    if (attributionSent_ || !attributionListener_ || elapsed_ < settings_.attributionDelay) return;
    attributionSent_ = true;
    AttributionInfo info;
    info.attrid = info_.deviceid;
    info.network = settings_.network;
    info.campaign = "house";
    // Once only: the listener may set a new one from inside.
    auto listener = std::move(attributionListener_);
    // A moved-from std::function has an unspecified state, so it is emptied by hand. That comes
    // before the call, or a listener set from inside would be wiped.
    attributionListener_ = nullptr;
    listener(info);
}

void HouseAdSdk::SetInterstitialListener(std::weak_ptr<IInterstitialAdListener> l) {
    interstitialListener_ = l;
}
void HouseAdSdk::SetRewardedVideoListener(std::weak_ptr<IRewardedVideoAdListener> l) {
    rewardListener_ = l;
}
void HouseAdSdk::SetBannerListener(std::weak_ptr<IBannerAdListener> l) {
    bannerListener_ = l;
}

void HouseAdSdk::Tick(double dt) {
    elapsed_ += dt;
    FireAttributionIfDue();
    // Loading stands still while an advert is up, so time spent watching does not count towards
    // the next one.
    if (!showing_) {
        interstitialLoadLeft_ -= dt;
        rewardLoadLeft_ -= dt;
    } else {
        showing_->remaining -= dt;
        if (settings_.autoClose && showing_->closable()) CloseShownAd();
    }
    // The impression goes out on the first Tick after the banner appears and is used up even when
    // no listener is there to hear it.
    if (bannerVisible_ && !bannerImpressionSent_) {
        bannerImpressionSent_ = true;
        if (auto l = bannerListener_.lock()) l->OnBannerImpression("house_banner");
    }
}

void HouseAdSdk::ShowInterstitial(const std::string& entry) {
    if (!HasInterstitial()) return;
    // Set before the listener is told, so that its handler already finds the advert showing.
    showing_ = AdShowing{AdFormat::Interstitial, entry, settings_.interstitialSeconds};
    if (auto l = interstitialListener_.lock()) l->OnInterstitialShowStart("house_interstitial");
}

void HouseAdSdk::ShowReward(const std::string& entry) {
    // A request during another advert is dropped without a callback; only a missing advert is
    // reported as a failure.
    if (showing_) return;
    if (!HasReward()) {
        if (auto l = rewardListener_.lock()) l->OnRewardedVideoPlayFailed("house_reward", -1, "no ad loaded");
        return;
    }
    showing_ = AdShowing{AdFormat::Rewarded, entry, settings_.rewardSeconds};
    if (auto l = rewardListener_.lock()) l->OnRewardedVideoShowStart("house_reward");
}

void HouseAdSdk::CloseShownAd() {
    if (!showing_) return;
    // Copied and cleared before any listener runs, so a handler that calls CloseShownAd again
    // returns at once and the advert is not closed twice.
    AdShowing shown = *showing_;
    showing_.reset();
    if (shown.format == AdFormat::Interstitial) {
        interstitialLoadLeft_ = settings_.interstitialLoadTime;
        if (auto l = interstitialListener_.lock()) l->OnInterstitialClosed("house_interstitial");
        return;
    }
    rewardLoadLeft_ = settings_.rewardLoadTime;
    if (auto l = rewardListener_.lock()) {
        // An advert closed before closable() holds earns nothing, but its closing is still
        // reported. The reward comes first, so the listener knows of it by the time of the close.
        if (shown.closable()) l->OnRewardEarned("house_reward");
        // The listener may have died inside the reward handler.
        if (auto still = rewardListener_.lock()) still->OnRewardedVideoClosed("house_reward");
    }
}

void HouseAdSdk::ShowOrReShowBanner(BannerPosition) {
    // Showing a visible banner again leaves the flag alone and sends no second impression; after
    // HideBanner the next showing counts anew.
    if (!bannerVisible_) bannerImpressionSent_ = false;
    bannerVisible_ = true;
}

void HouseAdSdk::HideBanner() {
    bannerVisible_ = false;
}

void HouseAdSdk::Log(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    std::string line = eventName;
    for (auto& [k, v] : parameters)
        line += fmt::format(" {}={}", k, v);
    engine::Log::Debug("ad sdk event: {}", line);
    logged_.push_back(std::move(line));
    // Keeps the latest 200 lines: the 201st pushes out the oldest.
    if (logged_.size() > 200) logged_.erase(logged_.begin());
}

namespace {

std::string FirstLine(std::string_view text) {
    // Without a line break, find gives npos and the whole text is taken. "abc \r\nx" becomes
    // "abc".
    std::string line(text.substr(0, text.find('\n')));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The first line of a system file (the machine's model); empty when it cannot be read.
std::string SystemFileLine(const std::filesystem::path& p) {
    engine::FileRead read = engine::ReadRegularFile(p, engine::Links::Follow, 4096);
    return read.Ok() ? FirstLine(read.bytes) : std::string();
}

// Each byte gives two digits, zero-padded, so 16 bytes always make the 32 that IsInstallId asks
// for.
std::string RandomHex(size_t bytes) {
    std::random_device rd;
    std::string out;
    for (size_t i = 0; i < bytes; ++i)
        out += fmt::format("{:02x}", rd() & 0xff);
    return out;
}

constexpr size_t kIdDigits = 32;

bool IsInstallId(std::string_view id) {
    return id.size() == kIdDigits && id.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// The id is made once per install and kept; a file we cannot write gives a per-run id instead.
std::string InstallId(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "device_id";
    // Ours alone: never read through a link, nor from a pipe that would never end.
    engine::FileRead read = engine::ReadRegularFile(file, engine::Links::Refuse, 4096);
    if (read.Ok()) {
        std::string id = FirstLine(read.bytes);
        // Only an id of the exact form is reused; other content is replaced by a new id below.
        if (IsInstallId(id)) return id;
        if (read.bytes.empty())
            engine::Log::Warning("device id file {} is empty; making a new id", file.string());
        else
            engine::Log::Warning("device id file {} holds no id; making a new id", file.string());
    } else if (read.status != engine::OpenedFile::Status::Missing) {
        // A missing file is the normal first run and gets no warning; other failures are logged
        // with their reason.
        engine::Log::Warning("cannot read device id file {}: {}; making a new id", file.string(),
                             read.reason);
    }
    std::string id = RandomHex(kIdDigits / 2);
    std::string error;
    // The folder comes first because the file is written into it. If either step fails, the other
    // is not needed and `error` holds the reason.
    if (!engine::CreatePrivateFolder(dataDir, error) || !engine::WriteFileAtomically(file, id + "\n", error))
        engine::Log::Warning("cannot write {} ({}); the device id lasts for this run only", file.string(),
                             error);
    return id;
}

} // namespace

StaticInfo MachineStaticInfo(const std::filesystem::path& dataDir) {
    StaticInfo info;
    info.gameName = "Lotus Gem";
    info.pn = "com.lotusgem.match3";
    info.appVersion = "1.0.0";
    info.deviceid = InstallId(dataDir);
    info.uid = info.deviceid;
    info.sessionId = RandomHex(8);
    info.platform = "Linux";
    utsname u{};
    if (::uname(&u) == 0) {
        info.systemVersion = fmt::format("{} {}", u.sysname, u.release);
        // The machine type, such as x86_64, is only a fallback: the product name below replaces it
        // when it can be read.
        info.model = u.machine;
    }
    std::string product = SystemFileLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) info.model = product;
    info.band = SystemFileLine("/sys/devices/virtual/dmi/id/sys_vendor");
    // Copied after the model is settled, so both fields agree.
    info.deviceName = info.model;
    info.network = "unknown";
    return info;
}
