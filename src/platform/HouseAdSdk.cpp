/*
 * Simulates an ad network with timers that Tick moves on: the load times run while no ad is on
 * screen, and the shown ad's countdown runs while one is. A show call fills showing_; CloseShownAd
 * empties it, restarts that format's load time and tells the listener. The attribution report
 * needs both a listener and its delay, so it is tried from the setter and from Tick. The rest
 * builds the device record, whose id is kept in a file under the data directory.
 */
#include "platform/HouseAdSdk.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <random>
#include <sys/utsname.h>
#include <unistd.h>

HouseAdSdk::HouseAdSdk(HouseAdSettings settings, StaticInfo info)
    : settings_(std::move(settings)), info_(std::move(info)),
      interstitialLoadLeft_(settings_.interstitialLoadTime), rewardLoadLeft_(settings_.rewardLoadTime) {}

// A new listener re-arms the report; one set after the delay has passed is called before this
// returns.
void HouseAdSdk::SetAttributionInfoListener(std::function<void(const AttributionInfo&)> callback) {
    attributionListener_ = std::move(callback);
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
    // A moved-from std::function is in an unspecified state, so it is emptied by hand. This must
    // come before the call, or it would wipe a listener set from inside.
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
    if (!showing_) {
        // Both load clocks stand still while an ad is up. They may run below zero, which still
        // counts as loaded: with 2.0 s and ticks of 0.5 s an interstitial is ready on the fourth
        // tick.
        interstitialLoadLeft_ -= dt;
        rewardLoadLeft_ -= dt;
    } else {
        showing_->remaining -= dt;
        // The countdown falls first, so the ad closes in the very tick that brings it to zero, and
        // a rewarded video closed here pays.
        if (settings_.autoClose && showing_->closable()) CloseShownAd();
    }
    if (bannerVisible_ && !bannerImpressionSent_) {
        // Raised even when no listener is alive, so one set later hears nothing of this showing.
        bannerImpressionSent_ = true;
        if (auto l = bannerListener_.lock()) l->OnBannerImpression("house_banner");
    }
}

void HouseAdSdk::ShowInterstitial(const std::string& entry) {
    // Also false while another ad is up, so a running ad is not replaced. A refused interstitial
    // is dropped without a notification.
    if (!HasInterstitial()) return;
    showing_ = AdShowing{AdFormat::Interstitial, entry, settings_.interstitialSeconds};
    if (auto l = interstitialListener_.lock()) l->OnInterstitialShowStart("house_interstitial");
}

void HouseAdSdk::ShowReward(const std::string& entry) {
    // Without this check a request made during another ad would be reported as a failure, since
    // HasReward is false then too.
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
    // Copied and cleared before the notifications, so a listener finds no ad on screen and a new
    // one it shows is not wiped here.
    AdShowing shown = *showing_;
    showing_.reset();
    if (shown.format == AdFormat::Interstitial) {
        interstitialLoadLeft_ = settings_.interstitialLoadTime;
        if (auto l = interstitialListener_.lock()) l->OnInterstitialClosed("house_interstitial");
        return;
    }
    rewardLoadLeft_ = settings_.rewardLoadTime;
    if (auto l = rewardListener_.lock()) {
        // Closing a 5.0 s video after 4 s leaves 1 s, so only the close is reported. An earned
        // reward is reported before the close.
        if (shown.closable()) l->OnRewardEarned("house_reward");
        // The listener may have died inside the reward handler.
        if (auto still = rewardListener_.lock()) still->OnRewardedVideoClosed("house_reward");
    }
}

void HouseAdSdk::ShowOrReShowBanner(BannerPosition) {
    // Only a banner coming up from hidden counts as a new impression; repeating the call while it
    // is visible adds none.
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
    // Keeps the latest 200 lines; the 201st pushes out the oldest.
    if (logged_.size() > 200) logged_.erase(logged_.begin());
}

namespace {

// A file that cannot be read gives an empty string, which both callers take as no value.
std::string FirstLine(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string RandomHex(size_t bytes) {
    std::random_device rd;
    std::string out;
    // Two zero-padded digits per byte, so 16 bytes give the 32 characters InstallId checks for.
    for (size_t i = 0; i < bytes; ++i)
        out += fmt::format("{:02x}", rd() & 0xff);
    return out;
}

// The id is made once per install and kept; a file we cannot write gives a per-run id instead.
std::string InstallId(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / "device_id";
    std::string id = FirstLine(file);
    // Only the length is tested: a missing, empty or cut-short file fails it and is replaced by a
    // new id.
    if (id.size() == 32) return id;
    id = RandomHex(16);
    std::error_code ec;
    // The error is not looked at, because without the directory the open below fails and logs the
    // warning.
    std::filesystem::create_directories(dataDir, ec);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        std::string text = id + "\n";
        bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        if (!ok) engine::Log::Warning("cannot write {}", file.string());
    } else {
        engine::Log::Warning("cannot create {}; the device id lasts for this run only", file.string());
    }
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
        info.model = u.machine;
    }
    // The product name, where readable, replaces the machine type from uname; deviceName is copied
    // after that, so it agrees with the model.
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) info.model = product;
    info.band = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    info.deviceName = info.model;
    info.network = "unknown";
    return info;
}
