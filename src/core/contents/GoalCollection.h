#pragma once

#include "core/base/ItemColor.h"

#include "engine/Ref.h"

#include <functional>
#include <optional>

namespace Tessal::GameCore {

class ILevelGoal;
class ILiveContent;
class ISlotContent;
class TargetCounter;

// A goal's step for one collected content: with an effect prototype and a counter to fly to, a copy
// of the effect carries the content's picture from the board to the counter and the step runs when
// it arrives; otherwise the step runs at once. `tint` colours the effect (the flood goal's drops).
void CollectWithEffect(ILevelGoal& goal, const engine::Ref<ILiveContent>& effectPrototype,
                       ISlotContent& content, const engine::Ref<TargetCounter>& counter,
                       std::function<void()> step, std::optional<ItemColor> tint = std::nullopt);

} // namespace Tessal::GameCore
