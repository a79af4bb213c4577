/*
 * Draws one shared picture over many cells and merges repeated rebuild requests. Emit makes the
 * renderer, attaches this component to the same object and builds at once. Later, Request only
 * sets a flag, and LateUpdate rebuilds if it is set, asking the cells function for the cells of
 * that moment.
 */
#include "core/contents/SharedSlotRenderer.h"

#include "core/content/Content.h"
#include "core/field/FieldAssistant.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Tessal::GameCore {

engine::Ref<SharedSlotRenderer> SharedSlotRenderer::Emit(std::string_view name, Cells cells, float lift,
                                                         int orderAdd) {
    FieldAssistant* field = FieldAssistant::main();
    if (!field || !field->sceneFolder || name.empty()) return {};
    // Checked before the copy is made, so that a wrong name is reported by name.
    if (!Content::GetPrefab<SlotRenderer>(name)) {
        engine::Log::Error("the slot renderer \"{}\" is no prototype", name);
        return {};
    }
    engine::Ref<SlotRenderer> made = Content::Emit<SlotRenderer>(name);
    if (!made) return {};
    made->transform().SetParent(&field->sceneFolder->transform(), false);
    made->transform().SetLocalPosition({0, lift, 0});
    made->transform().SetLocalRotation(0);
    made->transform().SetLocalScale({1, 1, 1});
    made->sortingOrder += orderAdd;
    auto& shared = made->gameObject().AddComponent<SharedSlotRenderer>();
    shared.renderer = made;
    shared.cells = std::move(cells);
    shared.RebuildNow();
    return shared.Self<SharedSlotRenderer>();
}

void SharedSlotRenderer::Remove() {
    // Drops a waiting request too; with the renderer reference empty, later requests build
    // nothing.
    pending_ = false;
    if (renderer) renderer->Kill();
    renderer.Reset();
}

void SharedSlotRenderer::LateUpdate() {
    if (pending_) RebuildNow();
}

void SharedSlotRenderer::RebuildNow() {
    // Cleared before the early return, so a request that cannot be met is not retried every frame.
    pending_ = false;
    if (!renderer || !cells) return;
    renderer->Rebuild(cells());
    ++rebuilds;
}

} // namespace Tessal::GameCore
