/*
 * Applies each CointUpdateEvent to the stored coin balance and redraws the counter; it listens
 * only while enabled, so changes sent at other times are not booked here.
 */
#include "app/level/CointMeta.h"

#include "engine/Engine.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "meta/CoinHelper.h"

namespace Quorvin {

using Tessal::GameCore::CointUpdateEvent;
using Tessal::GameCore::EventManager;

std::string CointMeta::coinText() {
    // 12345 shows as "12,345" and zero as "0".
    return engine::FormatNumber(CoinHelper::coins, "#,##0");
}

void CointMeta::OnEnable() {
    InstanceStack<CointMeta>::OnEnable();
    EventManager::AddListener<CointUpdateEvent>(this);
    redraw();
}

void CointMeta::OnDisable() {
    InstanceStack<CointMeta>::OnDisable();
    EventManager::RemoveListener<CointUpdateEvent>(this);
    engine().securePrefs().Flush();
}

void CointMeta::OnEvent(CointUpdateEvent e) {
    // The amount is signed: a booster's payment arrives negative.
    CoinHelper::update(engine().securePrefs(), e.amount, CoinFlush::WithLevel);
    redraw();
}

void CointMeta::redraw() {
    if (textCoin) textCoin->SetText(coinText());
}

} // namespace Quorvin
