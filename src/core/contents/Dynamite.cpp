/*
 * Runs a coloured chip whose layer count is a countdown. Setup takes the colour and count from the
 * level record or draws both at random, then calls OnChangeLayer, which passes the count to the
 * digits and the warning object. Hit destroys the chip whatever its count, while Explosion plays
 * the blast with its push and effect.
 */
#include "core/contents/Dynamite.h"

#include "core/content/IContentAnimator.h"
#include "core/content/PrototypeData.h"
#include "core/contents/BombTools.h"
#include "core/contents/ColorRecord.h"
#include "core/contents/LayerRecord.h"
#include "core/contents/ObstacleTools.h"
#include "core/field/FieldHooks.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include <cstdio>

namespace Tessal::GameCore {

void Dynamite::Configure(const PrototypeData& data) {
    IChip::Configure(data);
    explosionEffect = data.values.String("explosionEffect");
    const std::string range = data.values.String("randomLayerRange");
    int low = 0;
    int high = 0;
    // Both numbers must be read, with 1 <= low <= high: "3 5" is taken, while "5 3", "0 4" or "3"
    // leave the range as it was.
    if (!range.empty() && std::sscanf(range.c_str(), "%d %d", &low, &high) == 2 && low >= 1 && high >= low)
        randomLayerRange = {low, high};
}

void Dynamite::Initialize() {
    IChip::Initialize();
    counter.Attach(gameObject());
    if (engine::Transform* warning = transform().Find("Warning"))
        warningObject = warning->gameObject().Self();
    // The digits and the warning object must be found first, or the starting count would not reach
    // them.
    OnChangeLayer(layerValue);
}

void Dynamite::OnChangeLayer(int layer) {
    counter.Show(layer);
    if (warningObject) warningObject->SetActive(layer < kWarningBelow);
}

// With 5 on the counter the base hit sees 0; if it is refused, 5 is put back and the countdown can
// go on.
int Dynamite::Hit(const HitContext& hitContext) {
    // A hit is no countdown step: the count goes to nothing first, so the base hit destroys it.
    const int kept = layerValue;
    layerValue = 0;
    const int points = IChip::Hit(hitContext);
    if (!destroying()) layerValue = kept; // the hit was refused (a fresh chip, an inactive slot)
    return points;
}

engine::Routine Dynamite::Destroying() {
    AddSessionScore(1);
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
}

std::vector<std::string> Dynamite::GetAnimationNames() const {
    std::vector<std::string> names = IChip::GetAnimationNames();
    // Adds the clip that Explosion plays to the names the base chip already has.
    names.emplace_back("Explosion");
    return names;
}

void Dynamite::OnSetup(Slot& /*slot*/) {
    Repaint(*this, BombTools::RandomLevelColor(engine().random()));
    // The + 1 is there so that y itself can be drawn: a range of 3 to 5 passes 3 and 6.
    layerValue = engine().random().Range(randomLayerRange.x, randomLayerRange.y + 1);
    OnChangeLayer(layerValue);
}

void Dynamite::OnSetupByContentInfo(Slot& slot, const SlotContent& info) {
    Repaint(*this, ColorRecord::Of(info));
    layerValue = LayerRecord::Checked(slot, info, GetLayerCount(), "dynamite");
    OnChangeLayer(layerValue);
}

void Dynamite::Explosion() {
    if (animator) animator->Play("Explosion");
    const engine::Vec3 at = transform().position();
    IChip::Explode(at, kPushRadius, kPushForce);
    ObstacleTools::PlayEffect(explosionEffect, at, colorValue);
}

void Dynamite::Serialize(pugi::xml_node element) const {
    ColorRecord::Save(element, colorValue);
    LayerRecord::Save(element, layerValue);
}

void Dynamite::Deserialize(pugi::xml_node element, SlotContent& info) {
    // Only the record is filled here; the chip takes the values when OnSetupByContentInfo reads
    // them.
    ColorRecord::Load(element, info);
    LayerRecord::Load(element, info);
}

} // namespace Tessal::GameCore
