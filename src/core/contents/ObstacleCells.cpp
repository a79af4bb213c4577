/*
 * Collects the cells where the level's record places a content and starts a shared renderer on
 * them. Without a session design the list is empty.
 */
#include "core/contents/ObstacleCells.h"

#include "core/field/FieldHooks.h"
#include "core/level/LevelDesign.h"

namespace Tessal::GameCore::ObstacleCells {

std::vector<int2> InLevel(const std::string& prototype) {
    std::vector<int2> out;
    if (const std::shared_ptr<const LevelDesign> design = SessionDesign())
        for (const SlotSettings& s : design->slots)
            if (s.GetSlotContent(prototype)) out.push_back(s.position);
    return out;
}

void EmitOnce(engine::Ref<SharedSlotRenderer>& renderer, const std::string& rendererPrototype,
              const std::string& contentPrototype, SharedSlotRenderer::Cells later) {
    // A holder whose inner renderer is gone does not count as drawn, so the picture is emitted
    // anew.
    if (renderer && renderer->renderer) return;
    const std::vector<int2> first = InLevel(contentPrototype);
    renderer = SharedSlotRenderer::Emit(rendererPrototype, [first] { return first; });
    // The recorded cells serve the emission itself; from here on the caller's function, if given,
    // supplies them.
    if (renderer && later) renderer->cells = std::move(later);
}

} // namespace Tessal::GameCore::ObstacleCells
