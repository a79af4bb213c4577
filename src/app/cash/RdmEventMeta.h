#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "meta/Currency.h"

#include <string>

namespace Quorvin {

// The level's own cash events: a free PayPal reward on the first swap (until the free-cash
// tutorial has started) and a free Amazon one on the second (once per installation), then at most
// one event a move: a special chip destroyed, or a move of two matches or more.
class RdmEventMeta : public engine::Behaviour,
                     public Tessal::GameCore::EventListener<Tessal::GameCore::CollectingChipEvent> {
public:
    // Plain preferences: the free-cash tutorial was started; the free Amazon event was raised.
    static constexpr const char* KEY_TUT_FREE_PP = "tut_free_pp";
    static constexpr const char* KEY_TUT_FREE_AM = "tut_free_am";
    static constexpr const char* TUTORIAL_FREE_PP = "TutorialFreePP";
    static constexpr double kEventDelay = 0.1;
    static constexpr float kEffectPayPalShare = 0.5f;
    static constexpr float kComboPayPalShare = 0.8f;
    static constexpr int kComboMatches = 2;

    int swapCount = 0;
    bool isAlreadyShownUpRdmEvent = false;
    bool isDestroyedEffectJewel = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::CollectingChipEvent e) override;

    void onSwapSuccess();
    void onStartWaitingNextMove();

private:
    engine::Routine RaiseLater(Currency currency, std::string eventName);
    void StartFreeCashTutorial();

    engine::Signal<>::Id swapListener_ = 0;
    engine::Signal<>::Id waitListener_ = 0;
};

} // namespace Quorvin
