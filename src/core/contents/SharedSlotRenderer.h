#pragma once

#include "core/base/int2.h"
#include "core/field/SlotRenderer.h"

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// The picture one kind of obstacle shares over all its cells (ice, a layer of dirt, water): a slot
// renderer in the field's folder. Rebuilds asked for during a frame are made once, late in that
// frame, over the cells the kind covers then: ten ices broken by one blast cost one rebuild.
class SharedSlotRenderer : public engine::Behaviour {
public:
    using Cells = std::function<std::vector<int2>()>;

    engine::Ref<SlotRenderer> renderer;
    Cells cells;
    // Rebuilds made so far.
    int rebuilds = 0;

    // A new renderer from the prototype `name` in the field's folder, raised by `lift` world units
    // and drawn `orderAdd` above the prototype's order, drawing `cells` (built at once). None when
    // there is no field or no such prototype.
    static engine::Ref<SharedSlotRenderer> Emit(std::string_view name, Cells cells, float lift = 0,
                                                int orderAdd = 0);

    // Rebuilds late in this frame; asking again in the same frame adds nothing.
    void Request() { pending_ = true; }
    bool pending() const { return pending_; }
    // Removes the picture.
    void Remove();

    void LateUpdate() override;

private:
    void RebuildNow();

    bool pending_ = false;
};

} // namespace Tessal::GameCore
