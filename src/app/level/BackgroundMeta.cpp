/*
 * Keeps a backdrop sprite standing just above the board. Create builds the sprite's object, and
 * setup computes its height from the field's scale and the slot spacing. While the behaviour is
 * enabled it listens for the level-start event, which runs setup again.
 */
#include "app/level/BackgroundMeta.h"

#include "core/base/FieldTuning.h"
#include "core/field/FieldAssistant.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

namespace {
// Behind the board's tiles and chips, in front of the window-wide backdrop.
constexpr int kTopBackdropOrder = -200;
} // namespace

BackgroundMeta& BackgroundMeta::Create(engine::World& world, engine::GameObject& parent) {
    engine::GameObject& object = world.CreateObject("Background", &parent.transform());
    BackgroundMeta& meta = object.AddComponent<BackgroundMeta>();
    engine::GameObject& top = world.CreateObject("TopBg", &object.transform());
    auto& sprite = top.AddComponent<engine::SpriteRenderer>(kSprite);
    sprite.size = {7.6f, 1.6f};
    sprite.pivot = {0.5f, 0.0f}; // its foot on the line above the board
    sprite.sortingOrder = kTopBackdropOrder;
    meta.topBg = top.Self();
    return meta;
}

float BackgroundMeta::topY(float fieldScale, float slotOffset) {
    // Three slot offsets up from the board's centre, scaled, plus a padding that does not scale.
    // With an offset of 0.7, scale 1 gives -1.2 + 2.1 + 0.11 = 1.01 and scale 1.2 gives 1.43.
    return kBoardCentreY + fieldScale * (slotOffset * 3) + BOARD_TOP_PADDING;
}

void BackgroundMeta::setup() {
    if (!topBg) return;
    GameCore::FieldAssistant* field = GameCore::FieldAssistant::main();
    // With no field the board counts as unscaled.
    const float scale = field ? field->getFieldScale() : 1.0f;
    engine::Transform& t = topBg->transform();
    const engine::Vec3 was = t.position();
    // Only the height changes; x and z are kept.
    t.SetPosition({was.x, topY(scale, GameCore::FieldTuning::Current().slot_offset), was.z});
}

void BackgroundMeta::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::LevelInitialedEvent>(this);
}

void BackgroundMeta::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::LevelInitialedEvent>(this);
}

void BackgroundMeta::OnEvent(GameCore::LevelInitialedEvent) {
    setup();
}

} // namespace Quorvin
