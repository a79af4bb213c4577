#include "app/popups/ILvShopCoin.h"

#include "ads/AdManager.h"
#include "app/popups/CoinCollectEffect.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"
#include "platform/DesktopStore.h"
#include "platform/DevKillPoint.h"

namespace Quorvin {

using Tessal::GameCore::EventManager;
using Tessal::GameCore::PurchaseSuccessEvent;

namespace {
std::string AmountText(int64_t amount) {
    return "+" + engine::FormatNumber(amount, "#,##0");
}
} // namespace

void ILvShopCoin::setData(const CoinPack& pack) {
    pack_ = pack;
    if (textAmount) textAmount->SetText(AmountText(pack.amount));
    if (textPrice) textPrice->SetText(std::string(pack.price));
}

bool ILvShopCoin::takePress() {
    return presses_.take(engine().time().realtimeSinceStartup);
}

void ILvShopCoin::onClickButtonPurchase() {
    if (!takePress()) return;
    DesktopStore* store = DesktopStore::instance();
    if (!store) {
        engine::Log::Warning("shop: no store is connected; {} not bought", pack_.pid);
        return;
    }
    store->Purchase(pack_.pid);
}

void ILvShopCoin::OnEnable() {
    EventManager::AddListener<PurchaseSuccessEvent>(this);
}

void ILvShopCoin::OnDisable() {
    EventManager::RemoveListener<PurchaseSuccessEvent>(this);
}

void ILvShopCoin::OnEvent(PurchaseSuccessEvent e) {
    if (pack_.pid.empty() || e.pid != pack_.pid) return;
    playCoinCollection(engine(), icon.get(), pack_.amount);
}

void ILvShopCoinFree::useAdManager(engine::Engine& engine) {
    // The cash-out's gateway: it waits behind the blocker for a video not ready yet, counts the
    // video for the cash-out orders, and always ends in one of the two actions.
    showRewardedVideo = [&engine](std::string_view placement, std::function<void(bool)> done) {
        RdmHelper::showRewardedVideoValidated(
            engine, placement, [done] { done(true); }, [done] { done(false); });
    };
}

void ILvShopCoinFree::setData(const CoinPack& pack) {
    ILvShopCoin::setData(pack);
    if (textPrice) textPrice->SetText("");
}

void ILvShopCoinFree::onClickButtonPurchase() {
    if (waiting_ || !takePress()) return;
    if (!showRewardedVideo) {
        engine::Log::Warning("shop: no rewarded video service; the free pack waits");
        return;
    }
    waiting_ = true;
    // The reward is credited whether or not this row still exists when it comes.
    engine::Engine& eng = engine();
    const int64_t amount = pack_.amount;
    engine::Ref<ILvShopCoinFree> self = Self<ILvShopCoinFree>();
    auto answered = std::make_shared<bool>(false);
    showRewardedVideo(kPlacement, [&eng, amount, self, answered](bool rewarded) {
        // One video pays once, whatever the service reports after its first answer.
        if (*answered) return;
        *answered = true;
        if (self) self->waiting_ = false;
        if (!rewarded) return;
        CoinHelper::update(eng.securePrefs(), amount);
        DevKillPoint::Reach(DevKillPoint::kRewardCredited);
        playCoinCollection(eng, self ? self->icon.get() : nullptr, amount);
    });
}

} // namespace Quorvin
