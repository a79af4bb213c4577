#include "app/cash/Redeem24hAMMeta.h"

#include "app/cash/CashOutWayIn.h"
#include "app/cash/PopupRedeem24h.h"
#include "app/cash/TutorialCard.h"
#include "app/popups/CanvasGlobal.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

void Redeem24hAMMeta::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::Intro24hAMEvent>(this);
}

void Redeem24hAMMeta::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::Intro24hAMEvent>(this);
}

void Redeem24hAMMeta::OnEvent(GameCore::Intro24hAMEvent) {
    checkToIntroduce24hAM();
}

void Redeem24hAMMeta::checkToIntroduce24hAM() {
    if (!CashOutRules::introduce24hAM(engine().securePrefs(), engine().prefs(), RdmHelper::isRdmEnabled))
        return;
    PopupRedeem24h* window = CanvasGlobal::showPopupRedeem24h(Currency::Amazon);
    if (!window) return;
    window->setOnClosedListener([] {
        TutorialCard::registerKind();
        CanvasGlobal::loadOneTimeTutorial(KEY_TUT_OPEN_24H_AM, TUTORIAL_OPEN_24H_AM, 0, nullptr, {}, {});
    });
}

void Redeem24hAMMeta::Start() {
    StartRoutine(AutoShowLater(), "reopen the Amazon 24-hour cash-out");
}

engine::Routine Redeem24hAMMeta::AutoShowLater() {
    co_await engine::WaitForSecondsRealtime(kAutoShowDelay);
    if (!autoShow24hAM || !RdmHelper::isRdmEnabled) co_return;
    engine::PrefStore& secure = engine().securePrefs();
    if (!CashOutHelper::is24hAMIntroduced(engine().prefs()) ||
        CashOutHelper::getRdm24hStatus(secure, Currency::Amazon) != Rdm24hStatus::Redeem)
        co_return;
    autoShow24hAM = false;
    CashOutWayIn::open24h(engine(), Currency::Amazon);
}

} // namespace Quorvin
