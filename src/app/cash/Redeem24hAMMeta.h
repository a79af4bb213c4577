#pragma once

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Quorvin {

// The Amazon 24-hour cash-out on the main screen: introduced after the PayPal cash-out list
// closes once the player has got that far, and reopened by itself once per launch while it is
// open to redeem.
class Redeem24hAMMeta : public engine::Behaviour,
                        public Tessal::GameCore::EventListener<Tessal::GameCore::Intro24hAMEvent> {
public:
    static constexpr double kAutoShowDelay = 0.5;
    static constexpr const char* KEY_TUT_OPEN_24H_AM = "tut_open_24h_am";
    static constexpr const char* TUTORIAL_OPEN_24H_AM = "TutorialOpen24hAM";

    // True at every launch; cleared once the popup reopened by itself.
    static inline bool autoShow24hAM = true;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnEvent(Tessal::GameCore::Intro24hAMEvent e) override;

    void checkToIntroduce24hAM();

private:
    engine::Routine AutoShowLater();
};

} // namespace Quorvin
