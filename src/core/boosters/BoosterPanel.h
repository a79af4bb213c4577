#pragma once

#include "core/boosters/BoosterButton.h"

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class World;
}
namespace engine::ui {
class RectTransform;
}

namespace Tessal::GameCore {

class IBooster;

// The kit's row of boosters of one kind (single use or multiple use), one button each, for the
// boosters of the registry that belong in the running level, sorted by name. The game's level
// screen has its own priced shelf; this one is built and shown by whoever wants it.
class BoosterPanel : public engine::Behaviour {
public:
    enum class Type : int32_t { SingleUse = 0, MultipleUse = 1 };
    static constexpr float kSpacing = 20;

    // What each button is made from.
    BoosterButton::Look button;
    Type type = Type::SingleUse;
    std::vector<engine::Ref<BoosterButton>> buttons;

    // An empty panel of `type` under `parent`; it fills itself when enabled.
    static BoosterPanel& Create(engine::World& world, engine::ui::RectTransform& parent, Type type);

    // Removes its buttons and makes one for every booster of its type that passes Validate.
    void OnEnable() override;
    void Fill();
    // A rule-bound booster must accept the session's rule, a goal-bound one must fit one of its
    // goals; the others always pass.
    static bool Validate(const IBooster& booster);
    // The registry's boosters of `type`, sorted by name (byte order).
    static std::vector<engine::Ref<IBooster>> BoostersOf(Type type);
};

} // namespace Tessal::GameCore
