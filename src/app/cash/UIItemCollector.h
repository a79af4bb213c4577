#pragma once

#include "app/cash/CFxIcon.h"
#include "app/cash/CollectingFxOption.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <functional>
#include <optional>

namespace Quorvin {

// Icons flying to a point with no number to count: a generic collector for any picture.
class UIItemCollector : public engine::Behaviour {
public:
    float fxRadius = 0;
    engine::Ref<engine::GameObject> collectingPoint; // its own object when unset
    FxIconTemplate flyingIcon;

    // `onComplete` runs when the last icon lands; with no icon to fly it never runs.
    void showCollectingFx(engine::Vec3 worldPos, std::optional<CollectingFxOption> fxOption = std::nullopt,
                          std::function<void()> onComplete = {});
};

} // namespace Quorvin
