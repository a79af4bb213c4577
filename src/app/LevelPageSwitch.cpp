/*
 * Asks the main UIAssistant, if there is one, for the page named in `page` at every level-start
 * event, and hears those events just between OnEnable and OnDisable.
 */
#include "app/LevelPageSwitch.h"

#include "core/events/EventManager.h"
#include "core/ui/UIAssistant.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

void LevelPageSwitch::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::LevelInitialedEvent>(this);
}

void LevelPageSwitch::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::LevelInitialedEvent>(this);
}

void LevelPageSwitch::OnEvent(GameCore::LevelInitialedEvent /*e*/) {
    if (GameCore::UIAssistant* ui = GameCore::UIAssistant::main()) ui->ShowPage(page);
}

} // namespace Quorvin
