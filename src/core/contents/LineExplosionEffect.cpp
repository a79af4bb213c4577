#include "core/contents/LineExplosionEffect.h"

#include "core/base/Utils.h"
#include "core/content/PrototypeData.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessal::GameCore {

void LineExplosionEffect::Configure(const PrototypeData& data) {
    ILiveContent::Configure(data);
    effectorName_ = data.values.String("effector", "Beam");
}

void LineExplosionEffect::Initialize() {
    ILiveContent::Initialize();
    for (engine::Transform* child : transform().children())
        if (child->gameObject().name() == effectorName_) {
            effector = child->gameObject().Self();
            break;
        }
}

void LineExplosionEffect::Point(const std::vector<Side>& sides) {
    if (!effector || sides.empty()) return;
    effector->transform().SetLocalRotation(Utils::ToAngle(sides.front()));
    const engine::SpriteRenderer* look = effector->GetComponent<engine::SpriteRenderer>();
    for (size_t i = 1; i < sides.size(); ++i) {
        engine::GameObject& copy = world().CreateObject(effectorName_, &transform());
        copy.transform().SetLocalPosition(effector->transform().localPosition());
        copy.transform().SetLocalScale(effector->transform().localScale());
        copy.transform().SetLocalRotation(Utils::ToAngle(sides[i]));
        if (look) {
            auto& beam = copy.AddComponent<engine::SpriteRenderer>();
            beam.sprite = look->sprite;
            beam.color = look->color;
            beam.sortingLayer = look->sortingLayer;
            beam.sortingOrder = look->sortingOrder;
            beam.size = look->size;
            beam.pivot = look->pivot;
        }
    }
}

void LineExplosionEffect::Aim(ILiveContent& effect, const std::vector<Side>& sides) {
    if (auto* line = dynamic_cast<LineExplosionEffect*>(&effect)) line->Point(sides);
}

} // namespace Tessal::GameCore
