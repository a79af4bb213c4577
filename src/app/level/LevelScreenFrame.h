#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace Quorvin {

class BoosterPanelMeta;

// The level screen's frame around the board, from "UI/LevelFrame.xml" on the scene's own canvas:
// the top bar (the settings button, the coin counter, the two cash balances, the lives, the level
// and the score) and the shelf below the board where the panels (boosters...) go. The board is fitted into
// what lies between them.
class LevelScreenFrame : public engine::Behaviour {
public:
    static constexpr const char* kLayout = "UI/LevelFrame.xml";
    static constexpr int kSortOrder = 100; // under the feedback cues and the level's messages
    // Design pixels of the 1920-tall screen: the top bar's height and the panels' below the board.
    static constexpr float kTopBarHeight = 240;
    static constexpr float kPanelsHeight = 260;

    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> bottomBar;
    // Where later features put their counters and panels.
    engine::Ref<engine::GameObject> coinCounterPlace;
    engine::Ref<engine::GameObject> payPalBalancePlace;
    engine::Ref<engine::GameObject> amazonBalancePlace;
    engine::Ref<engine::GameObject> panelsPlace;
    engine::Ref<engine::GameObject> livesPlace; // with its LivesMeta
    engine::Ref<BoosterPanelMeta> boosterPanel; // on the panels' place

    // The frame on a new scene canvas; null (logged) when its layout is missing or broken, and the
    // level plays on without it.
    static LevelScreenFrame* Create(engine::World& world);

    void onSettings();
};

} // namespace Quorvin
