#pragma once

#include "core/events/GameEvents.h"
#include "engine/Behaviour.h"

#include <string>

namespace Quorvin {

// Shows the level's page of the page switcher each time a level starts, so its panels, time scale
// and music follow the level.
class LevelPageSwitch : public engine::Behaviour,
                        public Tessal::GameCore::EventListener<Tessal::GameCore::LevelInitialedEvent> {
public:
    std::string page = "Field";

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::LevelInitialedEvent e) override;
};

} // namespace Quorvin
