/*
 * A block whose layers are child objects, stripped from the top as its layer number falls.
 * Initialize gathers the children whose names start with "Layer" and starts listening for adjacent
 * damage. Level setup, a layer change and destruction then all go through DropLayersFrom, which
 * only level setup calls without effects.
 */
#include "core/contents/Sandwich.h"

#include "core/content/IPlayableEffect.h"
#include "core/contents/LayerRecord.h"

#include "engine/Transform.h"
#include "engine/World.h"

#include <string_view>

namespace Tessal::GameCore {

namespace {

// The first playable effect in the object or below it, hidden ones included.
IPlayableEffect* FindEffect(engine::GameObject& object) {
    // The object's own components come before its children, so the search goes depth first;
    // components no longer alive are passed over.
    for (const auto& c : object.components())
        if (auto* effect = dynamic_cast<IPlayableEffect*>(c.get()); effect && c->Alive()) return effect;
    for (engine::Transform* child : object.transform().children())
        if (IPlayableEffect* effect = FindEffect(child->gameObject())) return effect;
    return nullptr;
}

// The first playable effect among the object's children and below them.
IPlayableEffect* FindEffectBelow(engine::GameObject& object) {
    for (engine::Transform* child : object.transform().children())
        if (IPlayableEffect* effect = FindEffect(child->gameObject())) return effect;
    return nullptr;
}

} // namespace

void Sandwich::Initialize() {
    IBlock::Initialize();
    // Cleared first, so a second Initialize does not list the same layers twice. Child order
    // becomes layer order.
    layerObjects.clear();
    for (engine::Transform* child : transform().children())
        if (std::string_view(child->gameObject().name()).starts_with("Layer"))
            layerObjects.push_back(child->gameObject().Self());
    damage_.Listen(*this, AdjacentDamage::Guard::None);
}

void Sandwich::OnKill() {
    damage_.Stop();
    IBlock::OnKill();
}

// Differs from GetLayerCount, which also counts the emptied entries of removed layers.
int Sandwich::shownLayers() const {
    int n = 0;
    for (const engine::Ref<engine::GameObject>& o : layerObjects)
        n += o ? 1 : 0;
    return n;
}

void Sandwich::OnSetupByContentInfo(Slot& slot, const SlotContent& info) {
    layerValue = LayerRecord::Checked(slot, info, GetLayerCount(), "sandwich");
    DropLayersFrom(layerValue, false);
}

void Sandwich::DropLayersFrom(int keep, bool withEffects) {
    // Goes from the top down: with 5 layers and keep 3, indexes 4 and 3 go while 0 to 2 stay. The
    // test on 0 covers a negative keep.
    for (int i = static_cast<int>(layerObjects.size()) - 1; i >= keep && i >= 0; --i) {
        engine::Ref<engine::GameObject>& object = layerObjects[static_cast<size_t>(i)];
        if (!object) continue;
        if (withEffects)
            if (IPlayableEffect* effect = FindEffectBelow(*object)) {
                // FindEffect took the effect from a component list, so casting back to Component
                // finds its game object.
                auto* part = dynamic_cast<engine::Component*>(effect);
                // The effect outlives the layer: it leaves it before the layer goes.
                part->gameObject().SetActive(true);
                part->gameObject().transform().SetParent(nullptr, true);
                effect->Play();
            }
        world().Destroy(*object);
        // The entry is emptied but not erased, so indexes and GetLayerCount hold and a later call
        // skips it.
        object.Reset();
    }
}

void Sandwich::OnChangeLayer(int layer) {
    PlayClip("LayerDown");
    DropLayersFrom(layer, true);
}

engine::Routine Sandwich::Destroying() {
    // Drops whatever layers are left and ends without waiting, since the detached effects no
    // longer depend on the block.
    OnChangeLayer(0);
    co_return;
}

void Sandwich::Serialize(pugi::xml_node element) const {
    LayerRecord::Save(element, layerValue);
}

void Sandwich::Deserialize(pugi::xml_node element, SlotContent& info) {
    LayerRecord::Load(element, info);
}

} // namespace Tessal::GameCore
