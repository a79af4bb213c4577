/*
 * Turns collected chips into progress on the mission's chip tasks. While enabled, the component
 * hears the collecting event, takes the chip from the event's slot, and advances by one each task
 * that tasksFor names. tasksFor keeps no state, so the rules can be used without a listener.
 */
#include "app/retention/MissionEventListener.h"

#include "app/god/MissionTasks.h"
#include "core/content/Slot.h"
#include "core/contents/ColoredNodeBomb.h"
#include "core/contents/CrossBomb.h"
#include "core/contents/RocketChip.h"
#include "core/contents/SimpleBomb.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

// A null chip gives an empty list, which lets OnEvent pass on whatever an empty slot holds.
std::vector<MissionType> MissionEventListener::tasksFor(const GameCore::IChip* chip) {
    std::vector<MissionType> tasks;
    if (!chip) return tasks;
    if (auto* rocket = dynamic_cast<const GameCore::RocketChip*>(chip);
        rocket && rocket->color() == GameCore::ItemColor::Blue)
        tasks.push_back(MissionType::BlueJar);
    // Stays empty for a chip that is none of the three bombs, and an empty optional equals no
    // colour. A yellow cross bomb thus yields YellowBomb, while a red one yields nothing.
    std::optional<GameCore::ItemColor> bombColor;
    if (auto* b = dynamic_cast<const GameCore::CrossBomb*>(chip)) bombColor = b->color();
    if (auto* b = dynamic_cast<const GameCore::SimpleBomb*>(chip)) bombColor = b->color();
    if (auto* b = dynamic_cast<const GameCore::ColoredNodeBomb*>(chip)) bombColor = b->color();
    if (bombColor == GameCore::ItemColor::Yellow) tasks.push_back(MissionType::YellowBomb);
    if (bombColor == GameCore::ItemColor::Blue) tasks.push_back(MissionType::BlueBomb);
    return tasks;
}

void MissionEventListener::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::CollectingChipEvent>(this);
}

void MissionEventListener::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::CollectingChipEvent>(this);
}

void MissionEventListener::OnEvent(GameCore::CollectingChipEvent e) {
    GameCore::Slot* slot = e.slot.get();
    // The event's slot reference can be empty by the time it arrives.
    if (!slot) return;
    engine::Ref<GameCore::IChip> chip = slot->chip();
    for (MissionType task : tasksFor(chip.get()))
        MissionTasks::increaseTaskProgress(task, 1);
}

} // namespace Quorvin
