#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"
#include "meta/MissionType.h"

#include <vector>

namespace Tessal::GameCore {
class IChip;
}

namespace Quorvin {

// Counts the mission's chip tasks on the level scene: a destroyed blue rocket breaks a Blue Jar; a
// yellow or blue cross, simple or coloured node bomb counts a Yellow or Blue Bomb.
class MissionEventListener : public engine::Behaviour,
                             public Tessal::GameCore::EventListener<Tessal::GameCore::CollectingChipEvent> {
public:
    // The tasks one destroyed chip advances.
    static std::vector<MissionType> tasksFor(const Tessal::GameCore::IChip* chip);

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::CollectingChipEvent e) override;
};

} // namespace Quorvin
