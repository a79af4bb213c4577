/*
 * Shows a layered pane as two child sprites, the pane and its glare, whose pictures are both
 * picked by the current layer. Configure loads the picture lists, Initialize finds the sprites,
 * and from then on setup and layer changes both go through ShowLayer.
 */
#include "core/contents/Glass.h"

#include "core/content/PrototypeData.h"
#include "core/contents/CollectionGoal.h"
#include "core/contents/LayerRecord.h"
#include "core/contents/ObstacleTools.h"

#include <algorithm>

namespace Tessal::GameCore {

void Glass::Configure(const PrototypeData& data) {
    ISlotModifier::Configure(data);
    sprites = ObstacleTools::Pictures(data.values, "sprites");
    glasses = ObstacleTools::Pictures(data.values, "glasses");
}

void Glass::Initialize() {
    ISlotModifier::Initialize();
    renderer = ObstacleTools::ChildSprite(gameObject(), "Pane");
    glass = ObstacleTools::ChildSprite(gameObject(), "Glare");
    ShowLayer(layerValue);
}

// The shorter list decides, so a layer counts only when it has both a pane and a glare: three
// panes with two glares give 2.
int Glass::pictureCount() const {
    return static_cast<int>(std::min(sprites.size(), glasses.size()));
}

// Layer 3 shows index 2, and a layer of 0 or less shows index 0. An index past the end of a list
// leaves that sprite's picture as it was.
void Glass::ShowLayer(int layer) {
    const size_t i = static_cast<size_t>(std::max(layer, 1) - 1);
    if (renderer && i < sprites.size()) renderer->sprite = sprites[i];
    if (glass && i < glasses.size()) glass->sprite = glasses[i];
}

void Glass::OnSetupByContentInfo(Slot& slot, const SlotContent& info) {
    layerValue = LayerRecord::Checked(slot, info, std::min(pictureCount(), GetLayerCount()), "glass");
    ShowLayer(layerValue);
}

void Glass::OnChangeLayer(int layer) {
    PlayClip("LayerDown");
    ShowLayer(layer);
}

engine::Routine Glass::Destroying() {
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

void Glass::Serialize(pugi::xml_node element) const {
    LayerRecord::Save(element, layerValue);
}

void Glass::Deserialize(pugi::xml_node element, SlotContent& info) {
    LayerRecord::Load(element, info);
}

// Only a collection goal can match, and only when its target prototype exists and equals this
// content.
bool Glass::IsCompatibleWithGoal(const ILevelGoal& goal) const {
    const auto* collection = dynamic_cast<const CollectionGoal*>(&goal);
    if (!collection) return false;
    const engine::Ref<ILiveContent> wanted = collection->TargetPrototype();
    return wanted && EqualContent(wanted.get());
}

} // namespace Tessal::GameCore
