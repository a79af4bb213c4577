#pragma once

#include "app/popups/PressGuard.h"
#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/CoinPack.h"

#include <functional>
#include <string_view>

namespace engine {
class Engine;
}
namespace engine::ui {
class Text;
}

namespace Quorvin {

// One paid pack of the coin shop: "+amount" and the price on its button. Buying asks the store;
// the store itself credits the coins (so a purchase that completes after the shop closed still
// counts, once), and the row, while enabled, plays the collection from its icon when it hears its
// product bought.
class ILvShopCoin : public engine::Behaviour,
                    public Tessal::GameCore::EventListener<Tessal::GameCore::PurchaseSuccessEvent> {
public:
    engine::Ref<engine::ui::Text> textAmount;
    engine::Ref<engine::ui::Text> textPrice;
    engine::Ref<engine::GameObject> icon;

    const CoinPack& pack() const { return pack_; }
    virtual void setData(const CoinPack& pack);
    virtual void onClickButtonPurchase();

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::PurchaseSuccessEvent e) override;

protected:
    // False for a press that repeats the last one.
    bool takePress();

    CoinPack pack_;

private:
    PressGuard presses_; // a double tap buys once
};

// How a rewarded video is asked for: `done(true)` once its reward is granted, `done(false)` when
// it fails or is closed early. Seam: the free pack's video goes through the cash-out ledger's
// validated rewarded-video gateway once that lands; until then the ad manager's rewarded path is
// installed here. The service sends the request and success analytics events itself.
using RewardedVideoService = std::function<void(std::string_view placement, std::function<void(bool)> done)>;

// The free pack: "+50" and no price; paid for by watching a rewarded video ("coin_free").
class ILvShopCoinFree : public ILvShopCoin {
public:
    static constexpr const char* kPlacement = "coin_free";
    static inline RewardedVideoService showRewardedVideo;

    // Installs the ad manager's placed rewarded video as the service (with no video ready the ad
    // manager's toast shows and the press is over); uninstall() before the engine goes.
    static void useAdManager(engine::Engine& engine);
    static void uninstall() { showRewardedVideo = nullptr; }

    void setData(const CoinPack& pack) override;
    void onClickButtonPurchase() override;
    bool waitingForVideo() const { return waiting_; }

private:
    bool waiting_ = false;
};

} // namespace Quorvin
