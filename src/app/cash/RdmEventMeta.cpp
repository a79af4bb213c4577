#include "app/cash/RdmEventMeta.h"

#include "app/cash/PopupRedeem24h.h"
#include "app/popups/CanvasGlobal.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "core/base/Project.h"
#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/contents/SimpleChip.h"
#include "core/events/EventManager.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionInfo.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/prefs/PrefStore.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

void RdmEventMeta::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::CollectingChipEvent>(this);
    engine::Ref<RdmEventMeta> self = Self<RdmEventMeta>();
    swapListener_ = GameCore::Project::onSwapSuccess.AddListener(LifeOf(), [self] {
        if (self) self->onSwapSuccess();
    });
    waitListener_ = GameCore::Project::onStartWaitingNextMove.AddListener(LifeOf(), [self] {
        if (self) self->onStartWaitingNextMove();
    });
}

void RdmEventMeta::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::CollectingChipEvent>(this);
    GameCore::Project::onSwapSuccess.RemoveListener(swapListener_);
    GameCore::Project::onStartWaitingNextMove.RemoveListener(waitListener_);
}

void RdmEventMeta::onSwapSuccess() {
    isAlreadyShownUpRdmEvent = false;
    isDestroyedEffectJewel = false;
    ++swapCount;
    engine::PrefStore& prefs = engine().prefs();
    if (prefs.GetInt(KEY_TUT_FREE_PP, 0) <= 0 && RdmHelper::isRdmEnabled && swapCount == 1) {
        isAlreadyShownUpRdmEvent = true;
        engine::Ref<RdmEventMeta> self = Self<RdmEventMeta>();
        RdmCurrencyHelper::showCollectWithEvent(Currency::PayPal, "FreePP", [self](CashEventOutcome) {
            if (self) self->StartFreeCashTutorial();
        });
    }
    if (prefs.GetInt(KEY_TUT_FREE_AM, 0) <= 0 && RdmHelper::isRdmEnabled && swapCount == 2) {
        isAlreadyShownUpRdmEvent = true;
        // Stored before the event runs, so a second swap of another level never raises it again.
        prefs.SetInt(KEY_TUT_FREE_AM, 1);
        prefs.Save();
        RdmCurrencyHelper::showCollectWithEvent(Currency::Amazon, "FreeAM");
    }
}

void RdmEventMeta::StartFreeCashTutorial() {
    auto open = [] {
        GameCore::EventManager::TriggerEvent(GameCore::IngameTutorialEvent{GameCore::GameEventAction::Open});
    };
    auto ended = [] {
        // The PayPal redeem window follows the tutorial; its closing ends the tutorial's pause (at
        // once when it cannot open).
        auto close = [] {
            GameCore::EventManager::TriggerEvent(
                GameCore::IngameTutorialEvent{GameCore::GameEventAction::Close});
        };
        if (PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(Currency::PayPal))
            window->setOnClosedListener(close);
        else
            close();
    };
    CanvasGlobal::loadOneTimeTutorial(
        KEY_TUT_FREE_PP, TUTORIAL_FREE_PP, 0, nullptr, [open](TutorialScreen&) { open(); }, ended);
}

void RdmEventMeta::OnEvent(GameCore::CollectingChipEvent e) {
    GameCore::Slot* slot = e.slot.get();
    if (!slot) return;
    engine::Ref<GameCore::IChip> chip = slot->chip();
    if (chip && !dynamic_cast<GameCore::SimpleChip*>(chip.get())) isDestroyedEffectJewel = true;
}

void RdmEventMeta::onStartWaitingNextMove() {
    if (!RdmHelper::isRdmEnabled || isAlreadyShownUpRdmEvent) return;
    if (isDestroyedEffectJewel) {
        isAlreadyShownUpRdmEvent = true;
        const bool payPal = engine().random().Range(0.0f, 1.0f) < kEffectPayPalShare;
        StartRoutine(
            RaiseLater(payPal ? Currency::PayPal : Currency::Amazon, payPal ? "EffectPP" : "EffectAM"),
            "CashEvent");
        return;
    }
    const std::shared_ptr<GameCore::SessionInfo> session = GameCore::SessionInfo::current;
    const auto* rule =
        session ? dynamic_cast<const GameCore::MatchThreeSwapRule*>(session->rule.get()) : nullptr;
    if (!rule || rule->matchTrick < kComboMatches) return;
    isAlreadyShownUpRdmEvent = true;
    const bool payPal = engine().random().Range(0.0f, 1.0f) < kComboPayPalShare;
    StartRoutine(RaiseLater(payPal ? Currency::PayPal : Currency::Amazon, payPal ? "CardPP" : "CardAM"),
                 "CashEvent");
}

engine::Routine RdmEventMeta::RaiseLater(Currency currency, std::string eventName) {
    co_await engine::WaitForSeconds(kEventDelay);
    RdmCurrencyHelper::showCollectWithEvent(currency, eventName);
}

} // namespace Quorvin
