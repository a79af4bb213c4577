#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <string>

namespace Quorvin {

class TransitionCover;

enum class TargetStore { GooglePlayAndAppStore = 0, SamsungGalaxyStore = 1, HuweiAppGallery = 2 };

// The application root: lives for the whole run, boots the services in order, starts attribution
// and the redemption service, and records the play time at quit. A second copy arriving with a
// reloaded scene destroys itself.
class InitScript : public engine::Behaviour,
                   public Tessal::GameCore::EventListener<Tessal::GameCore::PurchaseSuccessEvent> {
public:
    static InitScript* instance() { return instance_.get(); }
    static inline bool analyticsAvailable = false;

    TargetStore targetStore = TargetStore::GooglePlayAndAppStore;
    bool disableRdm = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnEnable() override;
    void OnDisable() override;
    // The no-adverts purchase sets and stores its flag.
    void OnEvent(Tessal::GameCore::PurchaseSuccessEvent e) override;

    void RdmInitSuccess(const std::string& message);
    void RdmInitFail(const std::string& message);

    engine::Ref<TransitionCover> transitionCover() const { return cover_; }
    bool booted() const { return booted_; }
    bool attributionReceived() const { return attributionReceived_; }

private:
    void Boot();
    engine::Routine AnalyticsRoutine();
    void OnAttribution(const std::string& network);
    void EnableRedemptionFromStatus();

    static inline engine::Ref<InitScript> instance_;
    engine::Ref<TransitionCover> cover_;
    bool booted_ = false;
    bool attributionReceived_ = false;
};

} // namespace Quorvin
