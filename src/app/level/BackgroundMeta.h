#pragma once

#include "app/level/MetaController.h"
#include "core/events/GameEvents.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace Quorvin {

// The backdrop piece above the board: it follows the board's scale at each level's start, so a
// bigger board pushes it up rather than sliding under it.
class BackgroundMeta : public GameMeta,
                       public Tessal::GameCore::EventListener<Tessal::GameCore::LevelInitialedEvent> {
public:
    static constexpr float BOARD_TOP_PADDING = 0.11f;
    static constexpr float kBoardCentreY = -1.2f;
    static constexpr const char* kSprite = "top_backdrop";

    engine::Ref<engine::GameObject> topBg;

    // The meta with its backdrop sprite, behind the board.
    static BackgroundMeta& Create(engine::World& world, engine::GameObject& parent);
    // The backdrop's world height for a board of `fieldScale` with slots `slotOffset` apart.
    static float topY(float fieldScale, float slotOffset);

    void setup();
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::LevelInitialedEvent e) override;
};

} // namespace Quorvin
