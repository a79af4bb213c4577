/*
 * Combines group settings by walking from an object up to the root: alphas multiply, so 0.5 under
 * 0.5 gives 0.25, and one false flag wins.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {

GroupState GroupStateOf(GameObject& object) {
    GroupState state;
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            state.alpha *= g->alpha();
            state.interactable = state.interactable && g->interactable();
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
            // The stop waits until every group on this object has counted.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) break;
    }
    return state;
}

} // namespace engine::ui
